# Sourced by the benchmarks that need a real window: start_display FIRST starts Xvfb on the
# first free display number from FIRST on, with openbox managing it, and exports DISPLAY and
# QT_QPA_PLATFORM=xcb. XVFB and WM hold their process ids, for the caller's trap to end.
start_display() {
  display=$1
  while [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  XVFB=$!
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
  sleep 1
  openbox >/dev/null 2>&1 &
  WM=$!
  sleep 1
}
