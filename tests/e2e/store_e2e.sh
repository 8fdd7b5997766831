#!/usr/bin/env bash
# The real game and its data file under Xvfb with a window manager: a second game on the
# same data file is refused with a message box while the help window may run beside it;
# a data file over 64 MB is refused the same way, also by the help window; running out
# of memory while reading the data file ends the start with status 1, not an abort.
source "$(dirname "$0")/e2e_lib.sh"
start_wm

# Starts the game with the arguments, expects its error box, answers it with Return and
# checks that the game then ends with status 1 and said $1 on standard error.
expect_refusal() {
  local said=$1 pid box
  shift
  "$GAME_BIN" "$@" 2>refused.log &
  pid=$!
  box=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" 2>/dev/null | head -n1)
  [ -n "$box" ] || fail "no message box for '$said': $(cat refused.log)"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || xdotool windowfocus --sync "$box"
  sleep 0.3
  xdotool key --clearmodifiers Return
  wait_exit "$pid"
  [ "$EXIT_STATUS" = 1 ] || fail "status $EXIT_STATUS after refusing '$said'"
  grep -q "$said" refused.log || fail "standard error lacks '$said': $(cat refused.log)"
}

dir=$(fresh_folder)
cd "$dir"

# One game per data file: the second start says so and ends; the help window, which
# never writes, still comes up beside the game.
"$GAME_BIN" >first.log 2>&1 &
first=$!
win=$(wait_window '^Torvane \[') || fail "the game window did not appear"
expect_refusal "in use by another Torvane game"
"$GAME_BIN" -h >/dev/null 2>&1 &
help=$!
wait_window '^Torvane Help' >/dev/null || fail "-h did not start beside a running game"
kill "$help"; wait "$help" 2>/dev/null || true
kill -0 "$first" || fail "the first game ended"
xdotool windowactivate --sync "$win" >/dev/null 2>&1 || xdotool windowfocus --sync "$win"
sleep 0.3
xdotool key --clearmodifiers alt+x
wait_exit "$first"
[ "$EXIT_STATUS" = 0 ] || fail "the first game ended with $EXIT_STATUS: $(cat first.log)"
"$DATA_TOOL" verify Kelvo.dat >/dev/null || fail "the data file does not verify"
ls -A | grep -q '^\..*\.torvane-' && fail "temporary files left: $(ls -A)"

# A killed game leaves no lock behind: the next start comes up.
"$GAME_BIN" >/dev/null 2>&1 &
pid=$!
wait_window '^Torvane \[' >/dev/null || fail "the game window did not appear"
kill -KILL "$pid"; wait "$pid" 2>/dev/null || true
"$GAME_BIN" >/dev/null 2>&1 &
pid=$!
wait_window '^Torvane \[' >/dev/null || fail "a killed game left its data file locked"
kill "$pid"; wait "$pid" 2>/dev/null || true

# A lock that cannot be taken (here a folder in the lock file's place) refuses the start
# like a second game; the folder and the data file stay as they were.
rm Kelvo.dat.lock
mkdir Kelvo.dat.lock
cp Kelvo.dat unlocked.copy
expect_refusal "cannot be locked"
[ -d Kelvo.dat.lock ] || fail "the folder in the lock's place was touched"
cmp -s Kelvo.dat unlocked.copy || fail "the data file was changed without a lock"
rmdir Kelvo.dat.lock

# A file that is not the game's own, given on the command line, is refused without
# anything being made beside it.
for name in picture.dat empty.dat; do
  case $name in
    picture.dat) printf '\211PNG\r\n\032\n\0\0\0\rIHDR' >"$name" ;;
    empty.dat) : >"$name" ;;
  esac
  set +e
  QT_QPA_PLATFORM=offscreen timeout 20 "$GAME_BIN" "$name" >/dev/null 2>&1
  status=$?
  set -e
  [ "$status" = 1 ] || fail "$name gave status $status"
  [ ! -e "$name.lock" ] || fail "a lock was left beside the refused $name"
  rm -f "$name"
done

# A data file over 64 MB: refused before it is read, by the game and the help window.
cp Kelvo.dat small.copy
truncate -s 65M Kelvo.dat
expect_refusal "too big to be a Torvane data file"
expect_refusal "too big to be a Torvane data file" -h
[ "$(stat -c %s Kelvo.dat)" = $((65 << 20)) ] || fail "the big data file was changed"

# Memory running out while the data file is read. The address space the start needs up
# to the data file is found with a small file the game refuses quietly; with 8 to 56 MB more,
# a 61 MB data file cannot even be read into memory.
if ldd "$GAME_BIN" | grep -q libasan; then
  echo "out-of-memory start skipped: the sanitizer build reserves its shadow memory"
else
  printf 'NAME=value\r\n' >Kelvo.dat
  quiet_refusal() {
    set +e
    QT_QPA_PLATFORM=offscreen timeout 5 prlimit --as=$(($1 << 20)) "$GAME_BIN" >/dev/null 2>oom.log
    local status=$?
    set -e
    [ "$status" = 1 ] && ! grep -q "memory" oom.log
  }
  low=16 high=16384
  quiet_refusal "$high" || fail "the quiet refusal failed even with $high MB: $(cat oom.log)"
  while [ $((high - low)) -gt 8 ]; do
    mid=$(((low + high) / 2))
    if quiet_refusal "$mid"; then high=$mid; else low=$mid; fi
  done
  "$DATA_TOOL" decode small.copy >big.txt
  { printf 'BIG='; head -c $((15 << 20)) /dev/zero | tr '\0' x; echo; } >>big.txt
  "$DATA_TOOL" encode big.txt Kelvo.dat
  # Memory may run out at any point of the reading, and on any thread of the start.
  for extra in 8 16 24 32 40 48 56; do
    set +e
    QT_QPA_PLATFORM=offscreen timeout 20 prlimit --as=$(((high + extra) << 20)) "$GAME_BIN" >/dev/null 2>oom.log
    status=$?
    set -e
    [ "$status" = 1 ] || fail "out of memory gave status $status (limit $((high + extra)) MB): $(cat oom.log)"
    grep -q "not enough memory" oom.log || fail "no memory message at $((high + extra)) MB: $(cat oom.log)"
  done
fi

kill "$WM_PID" 2>/dev/null || true
cd /
rm -rf "$dir"
echo "store end-to-end: ok"
