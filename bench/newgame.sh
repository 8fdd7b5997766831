#!/bin/sh
# New game in a window on the screen: runs bench_newgame (the largest board, from the answer to
# the board painted) under Xvfb with openbox, so that every control is a visible one.
#   bench/newgame.sh [build folder] [benchmark options...]      (default: build)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
[ $# -gt 0 ] && shift
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "newgame: $tool is needed" >&2; exit 2; }
done
trap 'kill $WM $XVFB 2>/dev/null || true' EXIT INT TERM
display=170
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
sleep 1
openbox >/dev/null 2>&1 &
WM=$!
sleep 1
"$BUILD/bench/app/bench_newgame" "$@"
