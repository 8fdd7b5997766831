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
. "$(dirname "$0")/display.sh"
start_display 170
"$BUILD/bench/app/bench_newgame" "$@"
