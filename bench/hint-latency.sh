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
display=170
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1
openbox >/dev/null 2>&1 &
WM=$!
sleep 1
"$BUILD/bench/app/bench_hintlatency" "$TURNS"
