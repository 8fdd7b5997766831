#!/usr/bin/env bash
# The commands of the game in play in the real window, with real keys and clicks: after
# F5 and a click, Ctrl+Z gives back the board's pixels exactly and Ctrl+Y the turned
# ones; Ctrl+R (confirmed) gives back the shuffled start; a game closed midway comes
# back on the next start showing the same board, and closing it asks nothing.
source "$(dirname "$0")/e2e_lib.sh"
GRAB_BIN=${GRAB_BIN:?}
start_wm
trap 'if [ -n "${PID:-}" ]; then kill "$PID" 2>/dev/null || true; fi' EXIT

dir=$(fresh_folder)
cd "$dir"
for entry in SMOOTH=1 DELTAMOVE=10 SOUNDS=0 MUSICS=0 HINTENABLED=0 WINPOS=0 LASTPUZZLE=1 LASTLEVEL=1; do
  "$DATA_TOOL" set Kelvo.dat "${entry%%=*}" "${entry#*=}"
done

start_game() {
  "$GAME_BIN" >>"$dir/out.log" 2>&1 &
  PID=$!
  WIN=$(wait_window '^Torvane \[') || fail "the game window did not appear"
  focus
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  # Squares 4x6 with cells of 40 and margins of 4: the client is 327 wide, and below the
  # menu bar 6 cells less one pixel (239) above a status bar of about 20 pixels.
  [ "$WIDTH" -eq 327 ] || fail "client width $WIDTH"
  MENU=$((HEIGHT - 239 - 20))
}

focus() {
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$WIN"
  # The pointer off the window: no rotor is highlighted in a picture.
  xdotool mousemove 1200 1000
  sleep 0.4
}

# The client without the status bar, whose counter, clock and hint change.
grab() {
  "$GRAB_BIN" "$WIN" 0 0 "$WIDTH" $((HEIGHT - 30)) "$1" || fail "no picture $1"
}

# Rotor (row, col) sits where four cells meet: one cell in from the border and the
# margin, its button's centre half a pixel before the cells' corner.
click_rotor() {
  local row=$1 col=$2 button=$3
  xdotool mousemove --window "$WIN" $((4 + 40 + 40 * col - 1)) $((MENU + 40 + 40 * row - 1)) click "$button"
  sleep 0.5
  focus
}

same() { cmp -s "$1" "$2" || fail "$3: the board differs"; }
differ() { cmp -s "$1" "$2" && fail "$3: the board did not change"; true; }

# After a turn: the board as it stands once it has changed from $1 and come to rest (a
# loaded machine may take a moment to start the slide); the same failure as differ if it
# never changes.
grab_turned() {
  local before=$1 out=$2 what=$3 i
  for i in $(seq 1 25); do
    grab "$out"
    if ! cmp -s "$before" "$out"; then
      sleep 0.3
      grab "$out.again"
      cmp -s "$out" "$out.again" && return 0
    else
      sleep 0.2
    fi
  done
  differ "$before" "$out" "$what"
}

start_game
xdotool key --clearmodifiers F5
sleep 0.8
grab start.png
click_rotor 1 1 1
grab_turned start.png turned.png "a click"
xdotool key --clearmodifiers ctrl+z
sleep 0.5
grab undone.png
same start.png undone.png "Ctrl+Z"
xdotool key --clearmodifiers ctrl+y
sleep 0.5
grab redone.png
same turned.png redone.png "Ctrl+Y"
click_rotor 2 3 3
grab_turned turned.png twice.png "a second click"

# Ctrl+R asks first; Yes is the dialog's first button (8 pixels in, 28 high in a row of 42).
xdotool key --clearmodifiers ctrl+r
ask=$(wait_window '^Please confirm') || fail "Ctrl+R did not ask"
eval "$(xdotool getwindowgeometry --shell --prefix ASK_ "$ask")"
xdotool mousemove --window "$ask" $((8 + 46)) $((ASK_HEIGHT - 21)) click 1
sleep 0.6
focus
grab restarted.png
same start.png restarted.png "Ctrl+R"

# A game in progress is kept: Alt+X closes at once and the next start shows it again.
click_rotor 3 5 1
grab played.png
xdotool key --clearmodifiers alt+x
wait_exit "$PID"
[ "$EXIT_STATUS" = 0 ] || fail "closing mid-game: status $EXIT_STATUS: $(cat out.log)"
"$DATA_TOOL" get Kelvo.dat RESUMEGAME | grep -q '^R1|TV2-K1\.1\.' || fail "no kept game in the data file"
start_game
grab resumed.png
same played.png resumed.png "the kept game"
xdotool key --clearmodifiers alt+x
wait_exit "$PID"
[ "$EXIT_STATUS" = 0 ] || fail "closing the kept game: status $EXIT_STATUS"
PID=""

kill "$WM_PID" 2>/dev/null || true
rm -rf "$dir"
echo "play end-to-end: ok"
