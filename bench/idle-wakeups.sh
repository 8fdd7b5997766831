#!/bin/sh
# Idle wake-ups: starts the game (fresh copy of the game folder, music off, SDL's dummy audio
# device) under Xvfb with openbox, lets it settle, then traces every thread's system calls for
# SECONDS seconds of idle and prints them per thread name. The goal is none from the game's own
# threads (the main thread, the audio thread and SDL's).
#   bench/idle-wakeups.sh [build folder] [seconds]      (defaults: build, 10)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
SECONDS_IDLE=${2:-10}
for tool in Xvfb openbox strace; do
  command -v "$tool" >/dev/null || { echo "idle-wakeups: $tool is needed" >&2; exit 2; }
done
WORK=$(mktemp -d)
trap 'kill $GAME $WM $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM
display=160
while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
XVFB=$!
export DISPLAY=":$display" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
sleep 1
openbox >/dev/null 2>&1 &
WM=$!
sleep 1
cp -r "$BUILD/game" "$WORK/game"
"$BUILD/tools/torvane-data/torvane-data" set "$WORK/game/Kelvo.dat" MUSICS 0 >/dev/null
(cd "$WORK/game" && exec "$BUILD/torvane" >/dev/null 2>&1) &
GAME=$!
# Past the start and the device's rest after the last sound.
sleep 6
names="$WORK/names"
for task in /proc/$GAME/task/*; do echo "$(basename "$task") $(cat "$task/comm")"; done >"$names"
timeout -s INT "$SECONDS_IDLE" strace -f -qq -p "$GAME" -o "$WORK/trace" 2>/dev/null || true
echo "system calls in $SECONDS_IDLE s of idle, per thread:"
awk 'NR == FNR { name[$1] = $2; next } { calls[$1]++ }
     END { for (t in name) printf "  %-20s %6d\n", name[t] " (" t ")", calls[t] + 0 }' "$names" "$WORK/trace"
