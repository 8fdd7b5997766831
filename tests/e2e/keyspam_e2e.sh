#!/usr/bin/env bash
# Keys faster than the game can follow, under a real window manager: a question that a
# queued key puts up is drawn and answerable, nothing turns the board under it, and after
# every burst of keys Alt+F4 closes the window (a question on the way is answered first).
source "$(dirname "$0")/e2e_lib.sh"
GRAB_BIN=${GRAB_BIN:?}
start_wm

dir=$(fresh_folder)
cd "$dir"
for entry in SOUNDS=0 MUSICS=0 WINPOS=0 HINTENABLED=0 LASTLEVEL=3; do
  "$DATA_TOOL" set Kelvo.dat "${entry%%=*}" "${entry#*=}" >/dev/null
done

start_game() {
  "$GAME_BIN" >>"$dir/out.log" 2>&1 &
  PID=$!
  WIN=$(wait_window '^Torvane \[') || fail "the game window did not appear"
  focus_game
}
focus_game() { xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || xdotool windowfocus --sync "$WIN"; }
keys() { xdotool key --clearmodifiers --delay "$1" "${@:2}" 2>/dev/null || true; }
# The game's visible window other than the main one: a question, if any.
question() { xdotool search --onlyvisible --pid "$PID" 2>/dev/null | grep -vx "$WIN" | head -n1 || true; }
wait_question() {
  local q
  for _ in $(seq 1 50); do
    q=$(question)
    [ -n "$q" ] && { echo "$q"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_no_question() {
  for _ in $(seq 1 50); do
    [ -z "$(question)" ] && return 0
    sleep 0.1
  done
  return 1
}
grab() {
  local WIDTH HEIGHT X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  "$GRAB_BIN" "$1" 0 0 "$WIDTH" $((HEIGHT - ${3:-0})) "$2" || fail "no picture of window $1"
}
# The board without the status line, whose clock goes on while a question waits.
grab_board() { grab "$WIN" "$1" 30; }
# Its icon and text, above the buttons (whose focus the arrow keys move).
grab_question() { grab "$1" "$2" 40; }
# A question must look as the calm one did: drawn, and not left behind by a board that
# moves under it.
check_question() {
  local q=$1 what=$2
  sleep 0.5
  grab_question "$q" "$dir/question.png"
  cmp -s "$dir/question.png" "$dir/calm-question.png" || fail "$what: the question is not drawn"
  grab_board "$dir/board1.png"
  sleep 0.7
  grab_board "$dir/board2.png"
  cmp -s "$dir/board1.png" "$dir/board2.png" || fail "$what: the board moves under the question"
}
answer_no() {
  keys 0 Escape
  wait_no_question || fail "$1: Esc did not answer the question"
}
# Alt+F4 either closes the game or meets a question, drawn, which is answered before the
# next Alt+F4.
close_game() {
  local q
  for _ in 1 2 3; do
    q=$(question)
    if [ -n "$q" ]; then
      check_question "$q" "$1"
      answer_no "$1"
    fi
    focus_game
    keys 0 alt+F4
    for _ in $(seq 1 50); do
      kill -0 "$PID" 2>/dev/null || break
      sleep 0.1
    done
    if ! kill -0 "$PID" 2>/dev/null; then
      wait_exit "$PID"
      [ "$EXIT_STATUS" = 0 ] || fail "$1: the game ended with status $EXIT_STATUS"
      return 0
    fi
    [ -n "$(question)" ] || fail "$1: Alt+F4 did nothing, and no question is up"
  done
  fail "$1: Alt+F4 did not close the game"
}

# A calm question: a new game asked for after a turn of the player's.
start_game
keys 100 F5 Right x
sleep 0.5
keys 0 F5
q=$(wait_question) || fail "no question after a turn and F5"
sleep 0.5
grab_question "$q" "$dir/calm-question.png"
answer_no "the calm question"

# A solve asked for while its search runs, then a new game: the question calls the solve
# off, and the search answering meanwhile turns nothing under it.
keys 0 x s F5
q=$(wait_question) || fail "no question for F5 after S"
check_question "$q" "F5 while the solve waits"
answer_no "F5 while the solve waits"
close_game "after the questions"

# Seeded bursts of the keys a restless player hammers, on the smallest board.
"$DATA_TOOL" set Kelvo.dat LASTLEVEL 1 >/dev/null
pool=(h s F5 ctrl+z Escape ctrl+plus ctrl+minus Left Right Up Down)
RANDOM=12
for burst in $(seq 1 8); do
  start_game
  burst_keys=()
  for _ in $(seq 1 60); do burst_keys+=("${pool[RANDOM % ${#pool[@]}]}"); done
  keys 15 "${burst_keys[@]}"
  sleep 2
  close_game "burst $burst: ${burst_keys[*]}"
done
"$DATA_TOOL" verify Kelvo.dat >/dev/null || fail "the data file does not verify after the bursts"
echo "keyspam_e2e: ok"
