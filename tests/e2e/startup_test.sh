#!/usr/bin/env bash
# The program starts on a real X server with a file from the command line and shows it; its main
# frame comes back where it was after a restart; the command line is the program's own.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
passed=0
fail() { echo "startup: $*" >&2; exit 1; }
expect_frame() {  # X Y W H: the frame as the window manager shows it
  local shown
  shown=$(e2e_frame_geometry)
  [ "$shown" = "$*" ] || fail "the main frame is at $shown, expected $*"
}
screen_height=1024

e2e_start_tavix "$E2E_ROOT/examples/sample.c"
e2e_screenshot "$E2E_OUT/startup.png"
# The view shows its records: the white client holds text in the record colour (blue); keywords
# and comments take colours of their own.
blue=$(e2e_count_colour "$E2E_OUT/startup.png" 0000ff 1280x1024+0+0)
[ "$blue" -gt 60 ] || fail "no record text on the screen ($blue blue pixels)"
# With an empty profile the whole frame stands at (0, 60) from the bottom left, 635 x 420.
expect_frame 0 $((screen_height - 60 - 420)) 635 420
# F3 ends the program and writes the settings: the frame's place, unchanged.
e2e_quit_tavix
[ "$(e2e_stored_place)" = "0 60 635 420" ] || fail "stored place $(e2e_stored_place) after the defaults"
passed=$((passed + 1))

# A restart opens the frame where the profile says, and writes back the same place.
export E2E_KEEP_PROFILE=1
e2e_set_setting_int Main_x 100
e2e_set_setting_int Main_y 200
e2e_set_setting_int Main_w 700
e2e_set_setting_int Main_h 500
for run in 1 2; do
  e2e_start_tavix
  expect_frame 100 $((screen_height - 200 - 500)) 700 500
  e2e_quit_tavix
  [ "$(e2e_stored_place)" = "100 200 700 500" ] || fail "stored place $(e2e_stored_place) after run $run"
done
passed=$((passed + 1))

# A place off the present screen comes back onto it, keeping its size.
e2e_set_setting_int Main_x 3000
e2e_set_setting_int Main_y -700
e2e_start_tavix
expect_frame $((1280 - 700)) $((screen_height - 500)) 700 500
e2e_quit_tavix
[ "$(e2e_stored_place)" = "580 0 700 500" ] || fail "stored place $(e2e_stored_place) after an off-screen start"
passed=$((passed + 1))
unset E2E_KEEP_PROFILE

# Words that Qt would take for its own options stay Tavix's: "a.c /p prof" and two more words are
# a parameter error (Qt, taking two of them, would leave a good command line that opens a.c).
dir="$E2E_OUT/words"
rm -rf "$dir" && mkdir -p "$dir"
cp "$E2E_ROOT/examples/sample.c" "$dir/a.c"
: >"$dir/prof"
for option in "-style fusion" "-session x"; do
  # shellcheck disable=SC2086
  (cd "$dir" && e2e_start_tavix a.c /p prof $option
   box=
   for i in $(seq 1 30); do
     box=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix parameter error$' 2>/dev/null | head -n 1 || true)
     [ -n "$box" ] && break
     sleep 0.1
   done
   e2e_kill_tavix
   [ -n "$box" ] || { echo "startup: a.c /p prof $option gave no \"Invalid parameter.\"" >&2; exit 1; })
done
passed=$((passed + 1))

# A file named -reverse opens like any other.
dir="$E2E_OUT/reverse"
rm -rf "$dir" && mkdir -p "$dir"
cp "$E2E_ROOT/examples/sample.c" "$dir/-reverse"
(cd "$dir" && e2e_start_tavix -reverse && e2e_screenshot "$E2E_OUT/reverse.png" && e2e_kill_tavix)
blue=$(e2e_count_colour "$E2E_OUT/reverse.png" 0000ff 1280x1024+0+0)
[ "$blue" -gt 60 ] || fail "the file -reverse shows no records ($blue blue pixels)"
passed=$((passed + 1))

echo "startup: $passed passed, 0 failed"
