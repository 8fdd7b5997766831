#!/usr/bin/env bash
# The real game under Xvfb with a window manager: it starts with the product title, the
# client size of the layout rules and centred on the screen, Alt+X closes it leaving a
# valid data file;
# "-h" starts the help window alone while "-H" does not; foreign and damaged data
# files end the program, after a message, without writing to them.
source "$(dirname "$0")/e2e_lib.sh"
start_wm

# A normal start and close.
dir=$(fresh_folder)
cd "$dir"
"$GAME_BIN" >"$dir/out.log" 2>&1 &
pid=$!
win=$(wait_window '^Torvane \[') || fail "the game window did not appear"
title=$(xdotool getwindowname "$win")
[ "$title" = "Torvane [Squares 4x6]" ] || fail "title is '$title'"
eval "$(xdotool getwindowgeometry --shell "$win")"
# 6 columns + 2 border cells of 40 pixels, two 4-pixel margins, minus one pixel.
[ "$WIDTH" -eq 327 ] || fail "client width $WIDTH, expected 327"
# 4 rows + 2 border cells of 40 pixels, minus one pixel:   239
# the menu bar above them: the 14-pixel line of the 9-point
#   DejaVu Sans default font + 5 around a Fusion menu item: + 19
# the status bar below them: 3 above the panels, the 13-pixel
#   line of their 8-point font with a 1-pixel frame above and
#   below it, 2 below the panels:                           + 20
#                                                          = 278
[ "$HEIGHT" -eq 278 ] || fail "client height $HEIGHT, expected 278"
# The shipped WINPOS 1 centres the frame: openbox adds a 1-pixel border, a 19-pixel title
# bar and, below a window that can be resized, a 4-pixel grip, so the frame of
# 329 x 303 stands at ((1280 - 329) / 2, (1024 - 303) / 2) = (475, 360) and the client
# 1 pixel right of and 20 below that. (xwininfo, not xdotool: xdotool counts the frame's
# offset twice for a framed window.)
pos=$(xwininfo -id "$win" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF} END {print x "," y}')
[ "$pos" = "476,380" ] || fail "client at $pos, expected 476,380"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key --clearmodifiers alt+x
wait_exit "$pid"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Alt+X: $(cat "$dir/out.log")"
"$DATA_TOOL" verify Kelvo.dat >/dev/null || fail "the data file does not verify after closing"

# "-H" is not the help switch: the main window comes up.
"$GAME_BIN" -H >/dev/null 2>&1 &
pid=$!
wait_window '^Torvane \[' >/dev/null || fail "-H did not start the main window"
kill "$pid"; wait "$pid" 2>/dev/null || true

# "-h" starts the help window alone.
"$GAME_BIN" -h >/dev/null 2>&1 &
pid=$!
wait_window '^Torvane Help' >/dev/null || fail "-h did not start the help window"
xdotool search --onlyvisible --name '^Torvane \[' >/dev/null 2>&1 && fail "-h showed the main window"
kill "$pid"; wait "$pid" 2>/dev/null || true

# Starts the game, which cannot use its data file, and answers its message box with Esc
# (Quit); EXIT_STATUS is the game's.
quit_on_message() {
  "$GAME_BIN" >/dev/null 2>err.log &
  local pid=$! box
  box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1 || true)
  [ -n "$box" ] || fail "no message about the data file: $(cat err.log)"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key --clearmodifiers Escape
  wait_exit "$pid"
}

# A foreign data file ends the program, once the player has read why, and is left untouched.
printf 'NAME=value\r\n' > Kelvo.dat
cp Kelvo.dat foreign.copy
quit_on_message
[ "$EXIT_STATUS" != 0 ] && [ "$EXIT_STATUS" != timeout ] || fail "a foreign data file gave status $EXIT_STATUS"
cmp -s Kelvo.dat foreign.copy || fail "the foreign data file was changed"

# A damaged number read at start-up: the message on standard error, nothing written.
cp "$GAME_DIR/Kelvo.dat" Kelvo.dat
"$DATA_TOOL" set Kelvo.dat FISHSIZE abc
cp Kelvo.dat damaged.copy
quit_on_message
[ "$EXIT_STATUS" != 0 ] && [ "$EXIT_STATUS" != timeout ] || fail "a damaged number gave status $EXIT_STATUS"
grep -q "'abc' is not a valid integer value" err.log || fail "no conversion message: $(cat err.log)"
cmp -s Kelvo.dat damaged.copy || fail "the damaged data file was changed"

kill "$WM_PID" 2>/dev/null || true
rm -rf "$dir"
echo "window end-to-end: ok"
