#!/bin/sh
# Memory over many hints and solves in the real window: starts the game (fresh copy of the game
# folder, sound and music off) under Xvfb with openbox and plays CYCLES rounds of: a new game (F5,
# and Yes when it asks to abandon the one in play), a hint (H), a solve (S) stopped after a few
# of its turns (Esc). Each new board needs a search of its own. Prints the resident set size
# before the first hint, after the first round, along the way and after the last, and the peak.
# With "new-games" as the third argument the rounds leave out the hint and the solve: what new
# boards alone cost.
#   bench/hint-cycles.sh [build folder] [cycles] [new-games]      (defaults: build, 100)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
CYCLES=${2:-100}
HINTS=yes
[ "${3:-}" = new-games ] && HINTS=
for tool in Xvfb openbox xdotool; do
  command -v "$tool" >/dev/null || { echo "hint-cycles: $tool is needed" >&2; exit 2; }
done
WORK=$(mktemp -d)
PID=
trap 'kill $PID $WM $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM
. "$(dirname "$0")/display.sh"
start_display 180
export SDL_AUDIODRIVER=dummy

cp -r "$BUILD/game" "$WORK/game"
for key in MUSICS SOUNDS RESUME; do
  "$BUILD/tools/torvane-data/torvane-data" set "$WORK/game/Kelvo.dat" "$key" 0 >/dev/null
done
(cd "$WORK/game" && exec "$BUILD/torvane" >/dev/null 2>&1) &
PID=$!
sleep 3
window=$(xdotool search --onlyvisible --pid "$PID" | head -n 1)
xdotool windowactivate --sync "$window"
rss() { awk "/^$1/ {print \$2}" "/proc/$PID/status"; }

round() {
  xdotool key F5
  sleep 0.4
  # The question whether to abandon the game in play, when it is asked.
  if [ "$(xdotool search --onlyvisible --pid "$PID" | wc -l)" -gt 1 ]; then
    xdotool key shift+Tab space
    sleep 0.4
  fi
  [ -n "$HINTS" ] || return 0
  xdotool key h
  sleep 0.4
  xdotool key s
  sleep 0.6
  xdotool key Escape
  sleep 0.3
}

before=$(rss VmRSS)
round
first=$(rss VmRSS)
i=1
while [ $i -lt "$CYCLES" ]; do
  round
  i=$((i + 1))
  [ $((i % 10)) -eq 0 ] && echo "after $i rounds: $(rss VmRSS) kB"
done
sleep 2
last=$(rss VmRSS)
peak=$(rss VmHWM)
awk -v b="$before" -v f="$first" -v l="$last" -v p="$peak" -v n="$CYCLES" 'BEGIN {
  printf "RSS before the first hint  %7.1f MB\n", b / 1024
  printf "after the first round      %7.1f MB\n", f / 1024
  printf "after %4d rounds           %7.1f MB   (%+.1f MB against before, %+.1f against the first round)\n", n, l / 1024, (l - b) / 1024, (l - f) / 1024
  printf "peak                       %7.1f MB\n", p / 1024 }'
