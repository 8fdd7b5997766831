#!/usr/bin/env bash
# The real game loads the audio libraries after its first paint when sound or music is on, and
# not at all while both are off (until the player turns one on).
source "$(dirname "$0")/e2e_lib.sh"
start_wm

# Whether the running game has mapped SDL: prints yes or no.
sdl_loaded() {
  if grep -q 'libSDL2-2\.0\.so' "/proc/$1/maps"; then echo yes; else echo no; fi
}

for settings in "0 0 no" "1 0 yes" "0 1 yes"; do
  set -- $settings
  dir=$(fresh_folder)
  cd "$dir"
  "$DATA_TOOL" set Kelvo.dat SOUNDS "$1" >/dev/null
  "$DATA_TOOL" set Kelvo.dat MUSICS "$2" >/dev/null
  "$GAME_BIN" >"$dir/out.log" 2>&1 &
  pid=$!
  wait_window '^Torvane \[' >/dev/null || fail "the game window did not appear"
  loaded=no
  for _ in $(seq 1 25); do
    loaded=$(sdl_loaded "$pid")
    [ "$loaded" = yes ] && break
    sleep 0.2
  done
  [ "$loaded" = "$3" ] || fail "sounds $1, music $2: SDL loaded '$loaded', expected '$3'"
  kill "$pid"; wait "$pid" 2>/dev/null || true
  cd /
  rm -rf "$dir"
done
echo "audio_e2e: ok"
