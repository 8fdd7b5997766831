#!/bin/sh
# Start-up against a bare Qt 6 window and sgt-twiddle: starts, alternately, the game (in a fresh
# copy of the game folder, SDL's dummy audio device, music on, and again with music off),
# bench_bare_window and sgt-twiddle (Simon Tatham's rotation puzzle, Debian's sgt-puzzles: a small
# GTK game of the same kind), RUNS times each under Xvfb with openbox, and prints the median time
# from exec to the first paint and the median peak RSS of each, with their ratios to the bare
# window. The same window with a one-menu menu bar and a status line is started too: the floor for
# any window that shows text. Peak RSS is read two seconds after the paint, once the music has
# started. sgt-twiddle tells no paint: for it, and for the game and the bare window alike, the time
# to a visible window of the process (polled with xdotool) is given as well, and the game's times
# and peak RSS against sgt-twiddle's. Without sgt-twiddle (apt-get install sgt-puzzles) its rows
# are left out.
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
TWIDDLE=$(command -v sgt-twiddle || { [ -x /usr/games/sgt-twiddle ] && echo /usr/games/sgt-twiddle; } || true)
for tool in Xvfb openbox python3 xdotool; do
  command -v "$tool" >/dev/null || { echo "startup: $tool is needed" >&2; exit 2; }
done
WORK=$(mktemp -d)
trap 'kill $WM $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM

. "$(dirname "$0")/display.sh"
start_display 150
export SDL_AUDIODRIVER=dummy

# One start: prints "<ms to the first paint> <peak RSS in kB> <ms to a visible window>"; the first
# is the visible window's time for a program that tells no paint.
run() {
  folder=$1
  shift
  rm -f "$WORK/stamp"
  start=$(date +%s%N)
  (cd "$folder" && TORVANE_PAINT_STAMP="$WORK/stamp" exec "$@" >/dev/null 2>&1) &
  pid=$!
  tries=0
  visible=""
  while [ -z "$visible" ] && [ $tries -lt 2000 ]; do
    xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1 && visible=$(date +%s%N)
    tries=$((tries + 1))
  done
  tries=0
  while [ ! -s "$WORK/stamp" ] && [ $tries -lt 500 ] && [ "$1" != "$TWIDDLE" ]; do
    sleep 0.01
    tries=$((tries + 1))
  done
  sleep 2
  # The program is the subshell's exec: same pid.
  rss=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  visible=${visible:-$start}
  painted=$(cat "$WORK/stamp" 2>/dev/null || echo "$visible")
  echo "$(((painted - start) / 1000000)) $rss $(((visible - start) / 1000000))"
}

: >"$WORK/game.txt"
: >"$WORK/quiet.txt"
: >"$WORK/other.txt"
: >"$WORK/bare.txt"
: >"$WORK/text.txt"
: >"$WORK/twiddle.txt"
# A fresh copy of the game folder for every start, set for the measured start (music 1 or 0).
fresh_game() {
  rm -rf "$WORK/game"
  cp -r "$BUILD/game" "$WORK/game"
  "$DATA_TOOL" set "$WORK/game/Kelvo.dat" MUSICS "$1" >/dev/null
  "$DATA_TOOL" set "$WORK/game/Kelvo.dat" RESUME 0 >/dev/null
}
i=0
while [ $i -lt "$RUNS" ]; do
  fresh_game 1
  run "$WORK/game" "$GAME" >>"$WORK/game.txt"
  fresh_game 0
  run "$WORK/game" "$GAME" >>"$WORK/quiet.txt"
  if [ -n "$OTHER" ]; then
    fresh_game 1
    run "$WORK/game" "$OTHER" >>"$WORK/other.txt"
  fi
  run "$WORK" "$BARE" >>"$WORK/bare.txt"
  run "$WORK" "$BARE" --text >>"$WORK/text.txt"
  if [ -n "$TWIDDLE" ]; then
    # Its own settings and saves go to a home of its own.
    mkdir -p "$WORK/home"
    (HOME="$WORK/home" && export HOME && run "$WORK" "$TWIDDLE") >>"$WORK/twiddle.txt"
  fi
  i=$((i + 1))
done
echo "load average after the runs: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

python3 - "$WORK" "$OTHER" <<'PY'
import statistics, sys
work, other_name = sys.argv[1], sys.argv[2]
def read(name):
    rows = [tuple(map(int, line.split())) for line in open(f"{work}/{name}.txt") if line.strip()]
    if not rows:
        return None
    return tuple(statistics.median(r[i] for r in rows) for i in range(3)) + (len(rows),)
game, quiet, other, bare, text, twiddle = (read(n) for n in ("game", "quiet", "other", "bare", "text", "twiddle"))
print(f"{'':22} {'exec->painted':>14} {'->visible':>10} {'peak RSS':>10}   runs   {'time ratio':>10} {'RSS ratio':>10}")
rows = [("torvane", game), ("torvane, music off", quiet), ("other", other), ("bare Qt", bare),
        ("Qt with text", text), ("sgt-twiddle", twiddle)]
for name, r in rows:
    if not r:
        continue
    ratios = f"{r[0] / bare[0]:>9.2f}x {r[1] / bare[1]:>9.2f}x" if r is not bare else ""
    painted = f"{r[0]:>11.0f} ms" if name != "sgt-twiddle" else f"{'-':>14}"
    print(f"{name:22} {painted} {r[2]:>7.0f} ms {r[1] / 1024:>7.1f} MB   {r[3]:>4}   {ratios}")
if twiddle:
    print(f"against sgt-twiddle: time to a visible window {game[2] / twiddle[2]:.2f}x, "
          f"peak RSS {game[1] / twiddle[1]:.2f}x (music on), {quiet[1] / twiddle[1]:.2f}x (music off)")
print(f"music on against off: {(game[1] - quiet[1]) / 1024:+.1f} MB peak RSS")
if other:
    print(f"other: {other_name}")
PY
