# Shared helpers of the end-to-end tests: a private X display with a window manager,
# a fresh copy of the game folder, and small checks.
set -euo pipefail

GAME_BIN=${GAME_BIN:?}
GAME_DIR=${GAME_DIR:?}
DATA_TOOL=${DATA_TOOL:?}

fail() { echo "FAIL: $*" >&2; exit 1; }

# A copy of the game folder in a temporary directory; prints its path.
fresh_folder() {
  local dir
  dir=$(mktemp -d)
  cp -r "$GAME_DIR"/. "$dir"/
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

# Waits (up to 20 s) for a process to end; prints its exit status.
wait_exit() {
  local pid=$1
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid" && echo 0 || echo $?
      return 0
    fi
    sleep 0.2
  done
  kill "$pid" 2>/dev/null || true
  echo timeout
}

start_wm() {
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 1
}
