#!/usr/bin/env bash
# The real game with the shipped data file on a 1280 x 1024 screen: the board is zoomed
# so that the window is about half as high as the screen, and a window the player makes
# larger with the window manager gets a larger board, which is kept for the next start.
source "$(dirname "$0")/e2e_lib.sh"
start_wm

dir=$(mktemp -d)
cp -r "$GAME_DIR"/. "$dir"/
cd "$dir"
"$GAME_BIN" >"$dir/out.log" 2>&1 &
pid=$!
win=$(wait_window '^Torvane \[') || fail "the game window did not appear"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$win")"
# Squares 4 x 6 at 200 %: cells of 80 pixels and margins of 8: 8 x 80 - 1 + 16 = 655 wide,
# 6 x 80 - 1 = 479 high plus the 39 of the menu and the status bar = 518, half of 1024
# give or take a step of 25 %.
[ "$WIDTH" -eq 655 ] && [ "$HEIGHT" -eq 518 ] || fail "client ${WIDTH}x$HEIGHT, expected 655x518"

# The player drags the window larger: 900 x 700 fits the board at 273 % (cells of 109).
xdotool windowsize --sync "$win" 900 700 || xdotool windowsize "$win" 900 700
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" -eq 900 ] && [ "$HEIGHT" -eq 700 ] || fail "resized to ${WIDTH}x$HEIGHT, expected 900x700"
# The board, 8 x 109 - 1 + 2 x 11 = 893 by 6 x 109 - 1 = 653, stands centred below the
# 19-pixel menu bar: at (3, 19 + 4). The top border's cells all look the same, so two of
# them 109 pixels apart give the same picture, and two 80 apart (the old cells) do not.
cell() { "$GRAB_BIN" "$win" $((3 + 11 + $1)) 23 100 100 "$2" || fail "no picture $2"; }
cell 109 a.png
cell 218 b.png
cell 189 c.png
cmp -s a.png b.png || fail "the top border's cells are not 109 pixels apart"
cmp -s a.png c.png && fail "the top border's cells are 80 pixels apart"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key --clearmodifiers alt+x
wait_exit "$pid"
[ "$EXIT_STATUS" = 0 ] || fail "exit status $EXIT_STATUS after Alt+X: $(cat "$dir/out.log")"
zoom=$("$DATA_TOOL" get Kelvo.dat ZOOM)
[ "$zoom" = 273 ] || fail "ZOOM is '$zoom' after the resize, expected 273"
echo "zoom e2e passed"
