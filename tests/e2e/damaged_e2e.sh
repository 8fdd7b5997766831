#!/usr/bin/env bash
# The real game on damaged and hostile data files: a number that is not one ends the
# start-up with status 2, its message on standard error and the file untouched; a data
# file the game cannot use is named in a message box whose Quit (Esc, closing the box)
# keeps the status and every file, and whose Start afresh keeps the file beside itself and
# plays a fresh copy of the installed game's; extreme sizes give a window of the clamped
# size; huge puzzle numbers, a megabyte of ring and a megabyte of option items leave the
# game as quick as ever.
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

# The folder's files with their contents, to tell that nothing was changed or added.
snapshot() { find . -maxdepth 1 -type f ! -name '*.log' -exec md5sum {} + | sort; }

# Starts the game with the arguments (after "--"; the assignments before it go to its
# environment) and waits for the message box about its data file; PID and BOX are set.
start_on_damaged() {
  local env=()
  while [ "$1" != -- ]; do env+=("$1"); shift; done
  shift
  env "${env[@]}" "$GAME_BIN" "$@" >/dev/null 2>err.log &
  PID=$!
  BOX=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PID" 2>/dev/null | head -n1 || true)
  [ -n "$BOX" ] || fail "no message box about the data file: $(cat err.log)"
  xdotool windowactivate --sync "$BOX" >/dev/null 2>&1 || xdotool windowfocus --sync "$BOX"
  sleep 0.3
}

# Every integer the start-up reads, holding text: the message box comes up and Esc (Quit)
# ends the start with status 2, the conversion message on standard error and every file as
# it was.
for entry in WINPOS=centre LEFT=12px TOP=1.5 DELTAMOVE=fast SMOOTH=--3 LASTPUZZLE=nine LASTLEVEL=0x1 \
  FISHSIZE=0x10; do
  with_lines "$entry"
  before=$(snapshot)
  start_on_damaged "TORVANE_TEMPLATE=$GAME_DIR" --
  xdotool key --clearmodifiers Escape
  wait_exit "$PID"
  [ "$EXIT_STATUS" = 2 ] || fail "$entry gave status $EXIT_STATUS: $(cat err.log)"
  grep -qF "'${entry#*=}' is not a valid integer value" err.log || fail "$entry: no conversion message: $(cat err.log)"
  [ "$(snapshot)" = "$before" ] || fail "$entry: files were changed: $(ls -A)"
done

# A data file cut short in its first line, given on the command line: closing the box is Quit,
# status 1 and nothing changed or left beside it.
head -c 20 shipped.dat >Cut.dat
before=$(snapshot)
start_on_damaged "TORVANE_TEMPLATE=$GAME_DIR" -- Cut.dat
xdotool key --clearmodifiers alt+F4  # openbox asks the box to close, as its close button does
wait_exit "$PID"
[ "$EXIT_STATUS" = 1 ] || fail "closing the box gave status $EXIT_STATUS: $(cat err.log)"
[ "$(snapshot)" = "$before" ] || fail "closing the box changed files: $(ls -A)"
rm Cut.dat

# Start afresh on an altered Kelvo.dat: the file is kept beside itself, byte for byte, and a
# fresh copy of the installed game folder's (in the folder's language, German here) takes
# its place; the game comes up on it.
mkdir -p installed/de
cp "$GAME_DIR/Kelvo.dat" installed/Kelvo.dat
cp "$GAME_DIR/de/Kelvo.dat" installed/de/Kelvo.dat
cp shipped.dat Kelvo.dat
printf 'XXXX' | dd of=Kelvo.dat bs=1 seek=40 conv=notrunc 2>/dev/null
cp Kelvo.dat altered.copy
start_on_damaged "TORVANE_TEMPLATE=$PWD/installed" "TORVANE_LANGUAGE=de" --
xdotool key --clearmodifiers alt+n
WIN=$(wait_window '^Torvane \[Quadrate') || fail "no game after starting afresh: $(cat err.log)"
kill -0 "$PID" || fail "the game ended after starting afresh"
kept=$(ls Kelvo.dat.damaged-*)
[ "$(echo "$kept" | wc -l)" = 1 ] || fail "kept as '$kept'"
echo "$kept" | grep -qE '^Kelvo\.dat\.damaged-[0-9]{8}-[0-9]{6}$' || fail "kept under the name $kept"
cmp -s "$kept" altered.copy || fail "the damaged file was not kept as it was"
cmp -s Kelvo.dat installed/de/Kelvo.dat || fail "the fresh copy is not the installed German one"
grep -qF "$kept" err.log || fail "standard error does not say where the old file is: $(cat err.log)"
kill "$PID" 2>/dev/null || true
wait "$PID" 2>/dev/null || true
rm -r installed "$kept" altered.copy
cp shipped.dat Kelvo.dat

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
