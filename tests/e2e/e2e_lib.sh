# Shared set-up for the end-to-end tests: a real X server (Xvfb) with a small window manager
# (openbox), the program started on it, input from xdotool and screenshots with xwd.
#
# Use:  source "$(dirname "$0")/e2e_lib.sh"; e2e_start_display; e2e_start_tavix ARGS...;
#       e2e_screenshot "$OUT/name.png"; e2e_pixel FILE X Y   (prints RRGGBB)
# The display and the program are stopped when the script exits.

set -euo pipefail

TAVIX_BIN=${1:?usage: $0 TAVIX_BINARY OUTPUT_FOLDER}
E2E_OUT=${2:?usage: $0 TAVIX_BINARY OUTPUT_FOLDER}
E2E_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
mkdir -p "$E2E_OUT"
E2E_OUT=$(cd "$E2E_OUT" && pwd)

E2E_PIDS=()
e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap e2e_cleanup EXIT

e2e_skip_unless_tools() {
  local tool
  for tool in Xvfb openbox xdotool xwd convert; do
    if ! command -v "$tool" >/dev/null; then
      echo "e2e: $tool is missing (make deps installs it)" >&2
      exit 1
    fi
  done
}

# Starts Xvfb on a free display number and openbox on it; exports DISPLAY.
e2e_start_display() {
  e2e_skip_unless_tools
  local n
  for n in $(seq 91 140); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then break; fi
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$E2E_OUT/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 50); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  openbox >"$E2E_OUT/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.5
}

# Starts tavix with a profile of its own (so that no user's settings are touched) and waits for
# its main window. Extra arguments go to the program.
e2e_start_tavix() {
  export TAVIX_USER_PROFILE="$E2E_OUT/profile.ini"
  rm -f "$TAVIX_USER_PROFILE"
  unset QT_QPA_PLATFORM
  "$TAVIX_BIN" "$@" >"$E2E_OUT/tavix.log" 2>&1 &
  E2E_TAVIX_PID=$!
  E2E_PIDS+=($E2E_TAVIX_PID)
  local i
  for i in $(seq 1 100); do
    E2E_WINDOW=$(xdotool search --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' 2>/dev/null | head -n 1 || true)
    [ -n "$E2E_WINDOW" ] && break
    sleep 0.1
  done
  if [ -z "$E2E_WINDOW" ]; then
    echo "e2e: the main window did not appear" >&2
    cat "$E2E_OUT/tavix.log" >&2
    exit 1
  fi
  e2e_activate
  sleep 1
}

# Activates the main window and waits (up to 3 s) until the window manager has given it the focus.
e2e_activate() {
  local i
  for i in $(seq 1 30); do
    xdotool windowactivate "$E2E_WINDOW" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$E2E_WINDOW" ] && break
    sleep 0.1
  done
  sleep 0.1
}

# Sends keys to the main window, e.g. e2e_keys F4 or e2e_keys ctrl+s.
e2e_keys() {
  # Keys sent to a window directly are marked synthetic and Qt drops them: send them to the focus.
  e2e_activate
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

# Screenshot of the whole screen as PNG.
e2e_screenshot() {
  local out=$1
  xwd -root -silent >"$E2E_OUT/screen.xwd"
  convert "xwd:$E2E_OUT/screen.xwd" "$out"
  rm -f "$E2E_OUT/screen.xwd"
}

# Prints the colour of pixel (x, y) of a PNG as RRGGBB.
e2e_pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}

# Counts the pixels of colour RRGGBB inside the geometry WxH+X+Y of a PNG.
e2e_count_colour() {
  local file=$1 colour=$2 geometry=$3
  convert "$file" -crop "$geometry" +repage -fill black +opaque "#$colour" -fill white -opaque "#$colour" \
    -format "%[fx:int(mean*w*h+0.5)]" info:
}
