# shellcheck shell=bash
# Shared by the install tests: installing this build folder to a temporary prefix.
set -euo pipefail

BUILD_DIR=${BUILD_DIR:?}
GAME_DIR=${GAME_DIR:?}
CMAKE=${CMAKE:-cmake}

fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "SKIP: $*"; exit 77; }

# A scratch folder whose name holds a space, removed when the test ends.
WORK=$(mktemp -d "${TMPDIR:-/tmp}/torvane install.XXXXXX")
cleanup() {
  local pid
  for pid in ${CLEANUP_PIDS:-}; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

# Installs the build folder under the given prefix, quietly unless it fails.
install_to() {
  "$CMAKE" --install "$BUILD_DIR" --prefix "$1" >"$WORK/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$WORK/install.log")"
}
