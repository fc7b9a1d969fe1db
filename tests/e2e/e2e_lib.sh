# Shared set-up for the end-to-end tests: a real X server (Xvfb) with a small window manager
# (openbox), the program started on it, input from xdotool and screenshots with ImageMagick.
#
# Use:  source "$(dirname "$0")/e2e_lib.sh"; e2e_start_display; e2e_start_tavix ARGS...;
#       e2e_screenshot "$OUT/name.png"; e2e_pixel FILE X Y   (prints RRGGBB)
# Further down: waiting for a window title or a file, keys to a dialog, clicks, typing, and
# reading a screenshot (colour counts, rows of text compared as ink, dialog text and digits).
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

# Stops the walk unless the X server, window manager and picture tools are there, and any further
# tools named.
e2e_skip_unless_tools() {
  local tool
  for tool in Xvfb openbox xdotool import convert compare "$@"; do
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
# its main window. Extra arguments go to the program. The profile starts empty unless
# E2E_KEEP_PROFILE is set (a restart that reads what the last run wrote).
e2e_start_tavix() {
  export TAVIX_USER_PROFILE="$E2E_OUT/profile.ini"
  [ -n "${E2E_KEEP_PROFILE:-}" ] || rm -f "$TAVIX_USER_PROFILE"
  unset QT_QPA_PLATFORM
  "$TAVIX_BIN" "$@" >"$E2E_OUT/tavix.log" 2>&1 &
  E2E_TAVIX_PID=$!
  E2E_PIDS+=($E2E_TAVIX_PID)
  local i
  for i in $(seq 1 100); do
    E2E_WINDOW=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' 2>/dev/null | head -n 1 || true)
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

# Activates window ID and waits (up to 3 s) until the window manager has given it the focus;
# false when it never did.
e2e_focus() {
  local i
  for i in $(seq 1 30); do
    xdotool windowactivate "$1" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# Activates the main window and waits (up to 3 s) until the window manager has given it the focus.
e2e_activate() {
  e2e_focus "$E2E_WINDOW" || true
  sleep 0.1
}

# Sends keys to the main window, e.g. e2e_keys F4 or e2e_keys ctrl+s.
e2e_keys() {
  # Keys sent to a window directly are marked synthetic and Qt drops them: send them to the focus.
  e2e_activate
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

# Screenshot of the whole screen as PNG. ImageMagick's import reads each window's own contents:
# xwd's picture of the root leaves the program's dialogs black on this server.
e2e_screenshot() {
  import -window root -silent "$1"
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

# Ends the running tavix with F3 and waits (up to 5 s) until it has gone; fails when it stays.
e2e_quit_tavix() {
  e2e_keys F3
  local i
  for i in $(seq 1 50); do kill -0 "$E2E_TAVIX_PID" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$E2E_TAVIX_PID" 2>/dev/null; then echo "F3 did not end the program" >&2; exit 1; fi
}

# Stops the running tavix at once, whatever it shows.
e2e_kill_tavix() {
  kill "$E2E_TAVIX_PID" 2>/dev/null || true
  wait "$E2E_TAVIX_PID" 2>/dev/null || true
}

# Prints the main window's whole frame as the window manager shows it: "X Y WIDTH HEIGHT", from
# the client window's place and the frame extents the window manager announces.
e2e_frame_geometry() {
  local info x y w h extents left right top bottom
  info=$(xwininfo -id "$E2E_WINDOW")
  x=$(sed -n 's/.*Absolute upper-left X: *\(-*[0-9]*\).*/\1/p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *\(-*[0-9]*\).*/\1/p' <<<"$info")
  w=$(sed -n 's/.*Width: *\([0-9]*\).*/\1/p' <<<"$info")
  h=$(sed -n 's/.*Height: *\([0-9]*\).*/\1/p' <<<"$info")
  extents=$(xprop -id "$E2E_WINDOW" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Prints the raw bytes of a setting of the profile as decimal numbers, one line. The INI file keeps
# raw bytes as @ByteArray(...) with backslash escapes (\0 and other octal, \xHH, \a \b \t \n \v
# \f \r).
e2e_setting_bytes() {
  local key=$1 line value i=0 c n digits
  line=$(grep -m1 "^$key=" "$TAVIX_USER_PROFILE") || { echo "no $key in the profile" >&2; return 1; }
  value=${line#*=}
  value=${value#\"}; value=${value%\"}
  value=${value#@ByteArray(}; value=${value%)}
  local bytes=()
  while [ "$i" -lt "${#value}" ]; do
    c=${value:i:1}
    i=$((i + 1))
    if [ "$c" != '\' ]; then
      printf -v n '%d' "'$c"
      bytes+=("$n")
      continue
    fi
    c=${value:i:1}
    i=$((i + 1))
    case $c in
      [0-7])
        digits=$c
        while [[ ${value:i:1} =~ [0-7] ]]; do digits+=${value:i:1}; i=$((i + 1)); done
        bytes+=($((8#$digits))) ;;
      x)
        digits=
        while [[ ${value:i:1} =~ [0-9a-fA-F] ]]; do digits+=${value:i:1}; i=$((i + 1)); done
        bytes+=($((16#$digits))) ;;
      a) bytes+=(7) ;; b) bytes+=(8) ;; t) bytes+=(9) ;; n) bytes+=(10) ;;
      v) bytes+=(11) ;; f) bytes+=(12) ;; r) bytes+=(13) ;;
      *) printf -v n '%d' "'$c"; bytes+=("$n") ;;
    esac
  done
  echo "${bytes[*]}"
}

# Prints a 32-bit setting of the profile as a signed number.
e2e_setting_int() {
  local bytes n
  bytes=($(e2e_setting_bytes "$1")) || return 1
  [ "${#bytes[@]}" -eq 4 ] || { echo "$1 holds ${#bytes[@]} bytes" >&2; return 1; }
  n=$((bytes[0] | bytes[1] << 8 | bytes[2] << 16 | bytes[3] << 24))
  [ "$n" -lt 2147483648 ] || n=$((n - 4294967296))
  echo "$n"
}

# Writes a 32-bit setting into the profile (replacing the key when it is there).
e2e_set_setting_int() {
  local key=$1 value=$2 u encoded
  u=$(((value + 4294967296) % 4294967296))
  printf -v encoded '@ByteArray(\\x%x\\x%x\\x%x\\x%x)' $((u & 255)) $((u >> 8 & 255)) $((u >> 16 & 255)) $((u >> 24 & 255))
  {
    printf '[General]\n%s=%s\n' "$key" "$encoded"
    grep -v -e "^$key=" -e '^\[General\]$' "$TAVIX_USER_PROFILE" 2>/dev/null || true
  } >"$TAVIX_USER_PROFILE.new"
  mv "$TAVIX_USER_PROFILE.new" "$TAVIX_USER_PROFILE"
}

# Prints "Main_x Main_y Main_w Main_h" as the profile holds them.
e2e_stored_place() {
  echo "$(e2e_setting_int Main_x) $(e2e_setting_int Main_y) $(e2e_setting_int Main_w) $(e2e_setting_int Main_h)"
}

# A profile of the test's own with the tool bar on (as a window of its own: "Tool_menu" off) and
# a main window larger than a new view, so that tiled views show where no view was; kept for
# e2e_start_tavix.
e2e_profile_with_tool_bar() {
  export TAVIX_USER_PROFILE="$E2E_OUT/profile.ini"
  export E2E_KEEP_PROFILE=1
  # 16-bit settings, as the profile keeps their bytes.
  printf '[General]\nTool_bar=@ByteArray(\\x1\\0)\nTool_menu=@ByteArray(\\0\\0)\n' >"$TAVIX_USER_PROFILE"
  e2e_set_setting_int Main_x 300
  e2e_set_setting_int Main_y 150
  e2e_set_setting_int Main_w 900
  e2e_set_setting_int Main_h 700
}

# Prints the id of the program's visible window whose title matches REGEX (an extended regular
# expression), waiting up to TIMEOUT seconds (default 5); fails, printing nothing, when none came.
e2e_wait_for_title() {
  local regex=$1 timeout=${2:-5} id i
  for i in $(seq 1 $((timeout * 10))); do
    id=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name "$regex" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits up to TIMEOUT seconds (default 5) until no visible window of the program has a title
# matching REGEX; fails when one stays.
e2e_wait_for_no_title() {
  local regex=$1 timeout=${2:-5} i
  for i in $(seq 1 $((timeout * 10))); do
    [ -z "$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name "$regex" 2>/dev/null || true)" ] && return 0
    sleep 0.1
  done
  return 1
}

# Waits up to TIMEOUT seconds (default 5) until the main window's title matches REGEX, then prints
# the title it has (matching or not, so that a caller can say what it saw).
e2e_wait_for_main_title() {
  local regex=$1 timeout=${2:-5} title= i
  for i in $(seq 1 $((timeout * 10))); do
    title=$(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null || true)
    [[ $title =~ $regex ]] && break
    sleep 0.1
  done
  echo "$title"
  [[ $title =~ $regex ]]
}

# Waits up to TIMEOUT seconds (default 5) until FILE exists and is not empty.
e2e_wait_for_file() {
  local file=$1 timeout=${2:-5} i
  for i in $(seq 1 $((timeout * 10))); do
    [ -s "$file" ] && return 0
    sleep 0.1
  done
  return 1
}

# Sends keys to window ID (a dialog of the program), after giving it the focus.
e2e_keys_to() {
  local id=$1 i
  shift
  for i in $(seq 1 30); do
    xdotool windowactivate "$id" 2>/dev/null || true
    [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$id" ] && break
    sleep 0.1
  done
  xdotool key --clearmodifiers "$@"
  sleep 0.3
}

# Types TEXT into whatever has the focus.
e2e_type() {
  xdotool type --delay 30 --clearmodifiers "$1"
  sleep 0.3
}

# Moves the pointer to screen (X, Y) and waits until it is there. (xdotool's --sync waits for a
# motion, which never comes when the pointer stands there already.)
e2e_pointer_to() {
  [ "$(xdotool getmouselocation 2>/dev/null | sed 's/^x:\([0-9]*\) y:\([0-9]*\).*/\1 \2/')" = "$1 $2" ] ||
    xdotool mousemove --sync "$1" "$2"
}

# A click (e2e_click) or a double click (e2e_double_click) of mouse button 1 at screen (X, Y).
e2e_click() {
  e2e_pointer_to "$1" "$2"
  xdotool click 1
  sleep 0.3
}
e2e_double_click() {
  e2e_pointer_to "$1" "$2"
  xdotool click --repeat 2 --delay 80 1
  sleep 0.5
}

# Sets X Y W H to the place of window ID as xwininfo reports it (xdotool's place of a reparented
# window is off by the decoration).
e2e_place_of() {
  local info
  info=$(xwininfo -id "$1")
  X=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  W=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  H=$(awk '/^ *Height:/ {print $2}' <<<"$info")
}

# Reduces area WxH+X+Y of a screenshot to ink (any colour but the white background and the pale
# grey of a highlighted area) on white, written to OUT: text compared whatever its colours.
e2e_ink() {
  convert "$1" -crop "$2" +repage -fuzz 10% -fill white -opaque '#cccccc' -fill black +opaque white "$3"
}

# Counts the pixels that differ between two pictures of the same size.
e2e_difference() {
  compare -metric AE "$1" "$2" null: 2>&1 >/dev/null | cut -d' ' -f1 || true
}

# Reads a line of dialog text by elimination: prints whichever CANDIDATE, drawn as Qt draws the
# dialogs' text here (DejaVu Sans, 9 points at 96 dots an inch), is nearest in ink to the text in
# area WxH+X+Y of a screenshot. Ink is what is darker than the middle grey, cut to its bounds;
# each candidate is brought to the size of the ink seen before they are compared.
e2e_read_text() {
  local shot=$1 area=$2 best= least=999999 candidate size d
  shift 2
  convert "$shot" -crop "$area" +repage -colorspace Gray -threshold 55% -trim +repage "$E2E_OUT/text_seen.png"
  size=$(identify -format '%wx%h' "$E2E_OUT/text_seen.png")
  for candidate in "$@"; do
    convert -background white -fill black -font DejaVu-Sans -pointsize 9 -density 96 "label:$candidate" \
      -colorspace Gray -threshold 55% -trim +repage -resize "$size!" -threshold 50% "$E2E_OUT/text_candidate.png"
    d=$(e2e_difference "$E2E_OUT/text_seen.png" "$E2E_OUT/text_candidate.png")
    [ "$d" -lt "$least" ] && { least=$d; best=$candidate; }
  done
  echo "$best"
}

# Reads the last COUNT digits of a line of dialog text in area WxH+X+Y of a screenshot (DejaVu Sans,
# 9 points at 96 dots an inch, as Qt draws the dialogs here). The glyphs stand apart: each run of
# columns holding ink is one; each of the last COUNT runs is compared, in grey levels, with the ten
# digits brought to its size, and the nearest is taken.
e2e_read_digits() {
  local shot=$1 area=$2 count=$3 runs x w h best least d digit out=
  convert "$shot" -crop "$area" +repage -colorspace Gray -normalize "$E2E_OUT/text_grey.png"
  convert "$E2E_OUT/text_grey.png" -crop "$(convert "$E2E_OUT/text_grey.png" -threshold 55% -format '%@' info:)" \
    +repage "$E2E_OUT/text_seen.png"
  h=$(identify -format '%h' "$E2E_OUT/text_seen.png")
  runs=$(convert "$E2E_OUT/text_seen.png" -threshold 55% -scale "$(identify -format '%w' "$E2E_OUT/text_seen.png")x1!" \
    -depth 8 txt:- |
    awk -F'[,: ]+' 'BEGIN { start = -1 }
                    NR > 1 { ink = ($0 !~ /#FFFFFF/); if (ink && start < 0) start = $1
                             if (!ink && start >= 0) { print start, $1 - start; start = -1 } }
                    END { if (start >= 0) print start, $1 + 1 - start }' | tail -n "$count")
  while read -r x w; do
    convert "$E2E_OUT/text_seen.png" -crop "${w}x$h+$x+0" +repage "$E2E_OUT/glyph.png"
    best=; least=
    for digit in 0 1 2 3 4 5 6 7 8 9; do
      convert -background white -fill black -font DejaVu-Sans -pointsize 9 -density 96 "label:$digit" \
        -colorspace Gray -trim +repage -resize "${w}x$h!" "$E2E_OUT/glyph_candidate.png"
      d=$(compare -metric RMSE "$E2E_OUT/glyph.png" "$E2E_OUT/glyph_candidate.png" null: 2>&1 | cut -d' ' -f1 || true)
      if [ -z "$least" ] || awk "BEGIN { exit !($d < $least) }"; then least=$d; best=$digit; fi
    done
    out+=$best
  done <<<"$runs"
  echo "$out"
}
