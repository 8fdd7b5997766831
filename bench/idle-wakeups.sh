#!/bin/sh
# Idle wake-ups: starts the game (fresh copy of the game folder, SDL's dummy audio device) under
# Xvfb with openbox, lets it settle, and measures SECONDS seconds of each of these, one after the
# other:
#   idle board, music off     the goal is no system call at all from any thread of the game;
#   idle board, music on      the song plays: the share of a core and the wake-ups it costs;
#   game running, music off   a game whose clock runs (F5, then a turn from the keyboard): the
#                             clock's display should wake the game once a second;
#   sgt-twiddle, idle         Simon Tatham's rotation puzzle (Debian's sgt-puzzles), when it is
#                             there: the yardstick of a small game doing nothing.
# For each: the share of one core used (the scheduler's run time of every thread), the wake-ups
# (the times a thread that waited was woken: its voluntary context switches; a busy machine's
# preemptions are not counted) and the system calls (strace, in a second stretch of the same
# length) per second; for the first, the calls per thread name too.
#   bench/idle-wakeups.sh [build folder] [seconds]      (defaults: build, 10)
set -eu
BUILD=$(cd "${1:-build}" && pwd)
SECONDS_IDLE=${2:-10}
TWIDDLE=$(command -v sgt-twiddle || { [ -x /usr/games/sgt-twiddle ] && echo /usr/games/sgt-twiddle; } || true)
for tool in Xvfb openbox strace xdotool; do
  command -v "$tool" >/dev/null || { echo "idle-wakeups: $tool is needed" >&2; exit 2; }
done
WORK=$(mktemp -d)
PID=
trap 'kill $PID $WM $XVFB 2>/dev/null || true; rm -rf "$WORK"' EXIT INT TERM
. "$(dirname "$0")/display.sh"
start_display 160
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The game in a fresh copy of the game folder, music on (1) or off (0).
start_game() {
  rm -rf "$WORK/game"
  cp -r "$BUILD/game" "$WORK/game"
  "$BUILD/tools/torvane-data/torvane-data" set "$WORK/game/Kelvo.dat" MUSICS "$1" >/dev/null
  "$BUILD/tools/torvane-data/torvane-data" set "$WORK/game/Kelvo.dat" RESUME 0 >/dev/null
  (cd "$WORK/game" && exec "$BUILD/torvane" >/dev/null 2>&1) &
  PID=$!
}

stop() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
  PID=
}

# Run time in nanoseconds and wake-ups, summed over the threads of $PID; the wake-ups of each
# thread go to the file $1.
counters() {
  ns=0
  switches=0
  : >"$1"
  for task in /proc/"$PID"/task/*; do
    t=$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)
    c=$(awk '/^voluntary_ctxt_switches/ {n += $2} END {print n + 0}' "$task/status" 2>/dev/null || echo 0)
    ns=$((ns + t))
    switches=$((switches + c))
    echo "$(basename "$task") $c $(tr ' ' _ <"$task/comm" 2>/dev/null)" >>"$1"
  done
  echo "$ns $switches"
}

# Prints "<situation>|<% of a core>|<wake-ups/s>|<system calls/s>" and keeps the trace.
measure() {
  before=$(counters "$WORK/threads.before")
  sleep "$SECONDS_IDLE"
  after=$(counters "$WORK/threads.after")
  # Wake-ups a second of each thread that woke at all.
  awk -v s="$SECONDS_IDLE" 'NR == FNR { was[$1] = $2; next }
    $2 > was[$1] { printf "  %-20s %6.1f\n", $3 " (" $1 ")", ($2 - was[$1]) / s }' \
    "$WORK/threads.before" "$WORK/threads.after" >"$WORK/threads"
  for task in /proc/$PID/task/*; do echo "$(basename "$task") $(cat "$task/comm")"; done >"$WORK/names"
  timeout -s INT "$SECONDS_IDLE" strace -f -qq -p "$PID" -o "$WORK/trace" 2>/dev/null || true
  calls=$(grep -cv -e '<unfinished' -e 'resumed>' "$WORK/trace" 2>/dev/null || true)
  echo "$before $after ${calls:-0}" | awk -v s="$SECONDS_IDLE" -v what="$1" \
    '{ printf "%s|%.3f|%.1f|%.1f\n", what, ($3 - $1) / (s * 1e7), ($4 - $2) / s, $5 / s }' >>"$WORK/table"
}

: >"$WORK/table"
start_game 0
# Past the start and the device's rest after the last sound.
sleep 6
measure "idle board, music off"
cp "$WORK/names" "$WORK/names.idle"
cp "$WORK/trace" "$WORK/trace.idle"
stop

start_game 1
sleep 6
measure "idle board, music on"
stop

start_game 0
sleep 4
window=$(xdotool search --onlyvisible --pid "$PID" | head -n 1)
xdotool windowactivate --sync "$window" key F5 sleep 0.5 key Right sleep 0.3 key x
# Past the turn's sound and the device's rest after it.
sleep 5
measure "game running, music off"
cp "$WORK/threads" "$WORK/threads.running"
stop

if [ -n "$TWIDDLE" ]; then
  mkdir -p "$WORK/home"
  (cd "$WORK" && HOME="$WORK/home" exec "$TWIDDLE" >/dev/null 2>&1) &
  PID=$!
  sleep 6
  measure "sgt-twiddle, idle"
  stop
fi

echo "$SECONDS_IDLE s of each; load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
printf '%-26s %12s %14s %16s\n' "" "% of a core" "wake-ups/s" "system calls/s"
awk -F'|' '{ printf "%-26s %12s %14s %16s\n", $1, $2, $3, $4 }' "$WORK/table"
echo "system calls in $SECONDS_IDLE s of the idle board with music off, per thread:"
awk 'NR == FNR { name[$1] = $2; next } { calls[$1]++ }
     END { for (t in name) printf "  %-20s %6d\n", name[t] " (" t ")", calls[t] + 0 }' "$WORK/names.idle" "$WORK/trace.idle"
echo "wake-ups a second of the game running with music off, per thread that woke:"
cat "$WORK/threads.running"
