#!/usr/bin/env bash
# The real game on damaged and hostile data files: a number that is not one ends the
# start-up with status 2, its message on standard error and the file untouched;
# extreme sizes give a window of the clamped size; huge puzzle numbers, a megabyte
# of ring and a megabyte of option items leave the game as quick as ever.
source "$(dirname "$0")/e2e_lib.sh"
start_wm
# A game left running by a failed check must not outlive the test.
trap 'if [ -n "${PID:-}" ]; then kill "$PID" 2>/dev/null || true; fi' EXIT

dir=$(fresh_folder)
cd "$dir"
cp Kelvo.dat shipped.dat

# The data file as shipped, with these lines put over it (later keys win).
with_lines() {
  "$DATA_TOOL" decode shipped.dat >plain.txt
  printf '%s\n' "$@" >over.txt
  "$DATA_TOOL" encode plain.txt over.txt Kelvo.dat
}

# Every integer the start-up reads, holding text.
for entry in WINPOS=centre LEFT=12px TOP=1.5 DELTAMOVE=fast SMOOTH=--3 LASTPUZZLE=nine LASTLEVEL=0x1 \
  FISHSIZE=0x10; do
  with_lines "$entry"
  cp Kelvo.dat damaged.copy
  set +e
  timeout 20 "$GAME_BIN" >/dev/null 2>err.log
  status=$?
  set -e
  [ "$status" = 2 ] || fail "$entry gave status $status: $(cat err.log)"
  grep -qF "'${entry#*=}' is not a valid integer value" err.log || fail "$entry: no conversion message: $(cat err.log)"
  cmp -s Kelvo.dat damaged.copy || fail "$entry: the data file was changed"
done

# Starts the game and waits for its window (its id in WIN, the process in PID).
start_game() {
  "$GAME_BIN" >out.log 2>&1 &
  PID=$!
  WIN=$(wait_window "$1") || fail "no window: $2"
}
stop_game() {
  kill "$PID" 2>/dev/null || true
  wait "$PID" 2>/dev/null || true
}

# Cells of 80 and 34 pixels, the ends of the cell size's range; 6 + 2 cells across,
# two margins, minus one pixel.
with_lines FISHSIZE=2147483647 BORDERSIZE=-2147483647 WINPOS=0
start_game '^Torvane \[' "the largest cells"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
stop_game
[ "$WIDTH" -eq $((80 * 8 + 2 * 0 - 1)) ] || fail "client width $WIDTH for the largest cells"
with_lines FISHSIZE=-1 BORDERSIZE=2147483647 WINPOS=0
start_game '^Torvane \[' "the smallest cells"
eval "$(xdotool getwindowgeometry --shell "$WIN")"
stop_game
[ "$WIDTH" -eq $((34 * 8 + 2 * 40 - 1)) ] || fail "client width $WIDTH for the smallest cells"

# A puzzle stored under a huge number, and the last game a puzzle with a megabyte of
# ring: the window comes up at once (wait_window gives it 20 s), on that puzzle.
ring=$(head -c 1000000 /dev/zero | tr '\0' 'x' | sed 's/xx/9,/g')
with_lines "1000000_1=Huge~Number" "99999999_2=Huge~Number" "9_1=Test~Tri" "9_1_11=11,12,21,$ring" \
  LASTPUZZLE=9 LASTLEVEL=1 WINPOS=0
start_game '^Torvane \[Tri 4x6\]$' "the puzzle with a megabyte of ring"
stop_game

# A megabyte of window position items: the options dialog still comes up.
items=$(head -c 1000000 /dev/zero | tr '\0' 'x' | sed 's/x\{10\}/Position,/g')
with_lines "WINPOSITMS=$items" WINPOS=0
start_game '^Torvane \[' "a megabyte of option items"
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$WIN"
sleep 0.3
xdotool key --clearmodifiers F9
wait_window '^Options$' >/dev/null || fail "the options dialog did not come up"
stop_game

kill "$WM_PID" 2>/dev/null || true
cd /
rm -rf "$dir"
echo "damaged data files end-to-end: ok"
