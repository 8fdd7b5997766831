#!/bin/sh
# Hint latency in the real window: bench_hintlatency on a private X display with openbox
# (the window needs a window manager to be active and take keys), SDL's dummy audio.
#   bench/hint-latency.sh [build folder] [turns per kind and case]      (defaults: build, 20)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
TURNS=${2:-20}
for tool in Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "hint-latency: $tool is needed" >&2; exit 2; }
done
WM=
XVFB=
trap 'kill $WM $XVFB 2>/dev/null || true' EXIT INT TERM
. "$(dirname "$0")/display.sh"
start_display 170
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
"$BUILD/bench/app/bench_hintlatency" "$TURNS"
