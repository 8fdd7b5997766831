#!/bin/sh
# Start-up against a bare Qt 6 window: starts, alternately, the game (in a fresh copy of the game
# folder, SDL's dummy audio device, music on) and bench_bare_window, RUNS times each under Xvfb with
# openbox, and prints the median time from exec to the first paint and the median peak RSS of both,
# with their ratios. The same window with a one-menu menu bar and a status line is started too:
# the floor for any window that shows text. Peak RSS is read two seconds after the paint, once the
# music has started.
# Given another game program (an older build, say), it is started in the same rounds on the
# same game folder, for a before and after from one run.
#   bench/startup.sh [build folder] [runs] [other torvane]      (defaults: build, 9, none)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
RUNS=${2:-9}
GAME="$BUILD/torvane"
OTHER=${3:-}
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
: >"$WORK/other.txt"
: >"$WORK/bare.txt"
: >"$WORK/text.txt"
# A fresh copy of the game folder for every start, set for the measured start.
fresh_game() {
  rm -rf "$WORK/game"
  cp -r "$BUILD/game" "$WORK/game"
  "$DATA_TOOL" set "$WORK/game/Kelvo.dat" MUSICS 1 >/dev/null
  "$DATA_TOOL" set "$WORK/game/Kelvo.dat" RESUME 0 >/dev/null
}
i=0
while [ $i -lt "$RUNS" ]; do
  fresh_game
  run "$WORK/game" "$GAME" >>"$WORK/game.txt"
  if [ -n "$OTHER" ]; then
    fresh_game
    run "$WORK/game" "$OTHER" >>"$WORK/other.txt"
  fi
  run "$WORK" "$BARE" >>"$WORK/bare.txt"
  run "$WORK" "$BARE" --text >>"$WORK/text.txt"
  i=$((i + 1))
done

python3 - "$WORK/game.txt" "$WORK/bare.txt" "$WORK/other.txt" "$OTHER" "$WORK/text.txt" <<'PY'
import statistics, sys
def read(path):
    rows = [tuple(map(int, line.split())) for line in open(path) if line.strip()]
    if not rows:
        return None
    return statistics.median(r[0] for r in rows), statistics.median(r[1] for r in rows), len(rows)
game, bare, other, text = read(sys.argv[1]), read(sys.argv[2]), read(sys.argv[3]), read(sys.argv[5])
print(f"{'':14} {'exec->painted':>14} {'peak RSS':>10}   runs   {'time ratio':>10} {'RSS ratio':>10}")
rows = [("torvane", game)] + ([("other", other)] if other else []) + [("bare Qt", bare), ("Qt with text", text)]
for name, r in rows:
    ratios = f"{r[0] / bare[0]:>9.2f}x {r[1] / bare[1]:>9.2f}x" if r is not bare else ""
    print(f"{name:14} {r[0]:>11.0f} ms {r[1] / 1024:>7.1f} MB   {r[2]:>4}   {ratios}")
if other:
    print(f"other: {sys.argv[4]}")
PY
