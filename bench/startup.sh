#!/bin/sh
# Start-up against a bare Qt 6 window: starts, alternately, the game (in a fresh copy of the game
# folder, SDL's dummy audio device, music on) and bench_bare_window, RUNS times each under Xvfb with
# openbox, and prints the median time from exec to the first paint and the median peak RSS of both,
# with their ratios. Peak RSS is read two seconds after the paint, once the music has started.
#   bench/startup.sh [build folder] [runs]      (defaults: build, 9)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-9}
GAME="$BUILD/torvane"
BARE="$BUILD/bench/startup/bench_bare_window"
DATA_TOOL="$BUILD/tools/torvane-data/torvane-data"
for tool in Xvfb openbox python3; do
  command -v "$tool" >/dev/null || { echo "startup: $tool is needed" >&2; exit 2; }
done
WORK=$(mktemp -d)
trap 'kill $WM $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM

display=150
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy
sleep 1
openbox >/dev/null 2>&1 &
WM=$!
sleep 1

# One start: prints "<ms to the first paint> <peak RSS in kB>".
run() {
  folder=$1
  shift
  rm -f "$WORK/stamp"
  start=$(date +%s%N)
  (cd "$folder" && TORVANE_PAINT_STAMP="$WORK/stamp" exec "$@" >/dev/null 2>&1) &
  pid=$!
  tries=0
  while [ ! -s "$WORK/stamp" ] && [ $tries -lt 500 ]; do sleep 0.01; tries=$((tries + 1)); done
  sleep 2
  # The program is the subshell's exec: same pid.
  rss=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  painted=$(cat "$WORK/stamp" 2>/dev/null || echo "$start")
  echo "$(((painted - start) / 1000000)) $rss"
}

: >"$WORK/game.txt"
: >"$WORK/bare.txt"
i=0
while [ $i -lt "$RUNS" ]; do
  rm -rf "$WORK/game"
  cp -r "$BUILD/game" "$WORK/game"
  "$DATA_TOOL" set "$WORK/game/Kelvo.dat" MUSICS 1 >/dev/null
  "$DATA_TOOL" set "$WORK/game/Kelvo.dat" RESUME 0 >/dev/null
  run "$WORK/game" "$GAME" >>"$WORK/game.txt"
  run "$WORK" "$BARE" >>"$WORK/bare.txt"
  i=$((i + 1))
done

python3 - "$WORK/game.txt" "$WORK/bare.txt" <<'PY'
import statistics, sys
def read(path):
    rows = [tuple(map(int, line.split())) for line in open(path) if line.strip()]
    return statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows), len(rows)
game, bare = read(sys.argv[1]), read(sys.argv[2])
print(f"{'':12} {'exec->painted':>14} {'peak RSS':>10}   runs")
print(f"{'torvane':12} {game[0]:>11.0f} ms {game[1] / 1024:>7.1f} MB   {game[2]}")
print(f"{'bare Qt':12} {bare[0]:>11.0f} ms {bare[1] / 1024:>7.1f} MB   {bare[2]}")
print(f"{'ratio':12} {game[0] / bare[0]:>13.2f}x {game[1] / bare[1]:>9.2f}x")
PY
