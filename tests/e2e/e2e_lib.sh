# Shared helpers of the end-to-end tests: a private X display with a window manager,
# a fresh copy of the game folder, and small checks.
set -euo pipefail

GAME_BIN=${GAME_BIN:?}
GAME_DIR=${GAME_DIR:?}
DATA_TOOL=${DATA_TOOL:?}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the game folder in a temporary directory, its board at the designed size
# (ZOOM 100, where the shipped file lets the screen choose); prints its path.
fresh_folder() {
  local dir
  dir=$(mktemp -d)
  cp -r "$GAME_DIR"/. "$dir"/
  "$DATA_TOOL" set "$dir/Kelvo.dat" ZOOM 100 >/dev/null
  echo "$dir"
}

# Waits (up to 20 s) for a visible window whose name matches; prints its id.
wait_window() {
  local pattern=$1 id=""
  for _ in $(seq 1 100); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

# Waits (up to 20 s) for a child process to end; sets EXIT_STATUS ("timeout" if it
# did not end). Call it in the shell that started the process, not in $( ).
wait_exit() {
  local pid=$1
  EXIT_STATUS=timeout
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      set +e
      wait "$pid"
      EXIT_STATUS=$?
      set -e
      return 0
    fi
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
}

start_wm() {
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 1
}
