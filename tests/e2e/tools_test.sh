#!/usr/bin/env bash
# The tools as a user meets them on a real X server, with real keys and clicks: a compile of a
# program that never ends is stopped at once by Escape and, in another run, by a click on Cancel,
# and what was typed or clicked elsewhere meanwhile never happens after it; the tool menu strip
# shows all its buttons at the main window's default width; a click on a face on Configure's Font
# page lists its sizes. Each step keeps screenshots (NN-name.png in the output folder) and stops
# with "step N (what): expected X, saw Y".
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_steps.sh"
walk_folder tools
cp "$E2E_ROOT/examples/sample.c" "$FILES/"
cd "$FILES"
e2e_start_display
export TAVIX_USER_PROFILE="$E2E_OUT/profile.ini" E2E_KEEP_PROFILE=1

now_ms() { echo $(($(date +%s%N) / 1000000)); }
# Gives window ID the focus, waiting (up to 3 s) until the window manager has given it.
focus() {
  e2e_focus "$1" || fail "window $1 given the focus" "window $(xdotool getactivewindow 2>/dev/null || true) with it"
}

# Opens the Compile window of the active view, puts COMMAND in its command field and presses
# Execute (Enter); waits until the command runs as the program's child. Sets DIALOG, its place
# X Y W H, and CHILD.
start_compile() {
  e2e_keys ctrl+shift+c
  DIALOG=$(e2e_wait_for_title '^Compile$') || fail "the \"Compile\" window after Ctrl+Shift+c" "none"
  e2e_keys_to "$DIALOG" ctrl+a
  e2e_type "$1"
  e2e_keys_to "$DIALOG" Return
  local i
  CHILD=
  for i in $(seq 1 50); do
    CHILD=$(pgrep -P "$E2E_TAVIX_PID" -x sleep || true)
    [ -n "$CHILD" ] && break
    sleep 0.1
  done
  shot running
  [ -n "$CHILD" ] || fail "\"$1\" running after Execute" "no such child of the program (see $SHOT)"
  e2e_place_of "$DIALOG"
}

# Waits up to a second from START_MS (milliseconds) for the compile's child to be gone.
expect_child_gone_within_a_second() {
  while kill -0 "$CHILD" 2>/dev/null; do
    [ $(($(now_ms) - START_MS)) -le 1000 ] || { shot still-running; fail "the compile stopped within a second $1" "\"sleep 1000\" still running (see $SHOT)"; }
    sleep 0.02
  done
  e2e_wait_for_no_title '^Compile$' || { shot compile-open; fail "the Compile window closed $1" "it open (see $SHOT)"; }
}

# ---------------------------------------------------------------------------------------------
step 1 "Escape stops a compile that never ends; a key typed in the view meanwhile is refused"
rm -f "$TAVIX_USER_PROFILE"
e2e_start_tavix sample.c
xdotool windowsize --sync "$E2E_WINDOW" 1000 880
xdotool windowmove --sync "$E2E_WINDOW" 100 40
sleep 0.5
e2e_place_of "$E2E_WINDOW"
MX=$X; MY=$Y
# The view stands at the client's top left: its text 10 pixels in, under a title bar of 24. A
# click puts the cursor at column 1 of record 1, where a typed key would go.
TX=$((MX + 10)); TY=$((MY + 19 + 24))
e2e_click $((TX + 4)) $((TY + 7))
shot before
# The record's ink from just right of the caret, which may or may not be blinking on.
record1="477x14+$((TX + 3))+$TY"
e2e_ink "$SHOT" "$record1" "$E2E_OUT/record1-before.png"
start_compile "sleep 1000"
# The main window is given the focus as a user would give it, and "Q" and F3 are pressed there.
e2e_keys Q
e2e_keys F3
e2e_place_of "$DIALOG"
focus "$DIALOG"
START_MS=$(now_ms)
xdotool key --clearmodifiers Escape
expect_child_gone_within_a_second "by Escape"
sleep 1
shot after-escape
kill -0 "$E2E_TAVIX_PID" 2>/dev/null || fail "the program running after the compile" "it ended (F3 pressed during the run came after it)"
e2e_ink "$SHOT" "$record1" "$E2E_OUT/record1-after.png"
d=$(e2e_difference "$E2E_OUT/record1-before.png" "$E2E_OUT/record1-after.png")
[ "$d" -eq 0 ] || fail "record 1 as it was before the compile" "$d pixels of it changed (the Q typed during the run? see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 2 "a click on Cancel stops a compile that never ends; a click on the close button meanwhile is refused"
start_compile "sleep 1000"
read -r fx fy fw fh <<<"$(e2e_frame_geometry)"
# The main window's close button, at the right end of its title bar.
e2e_click $((fx + fw - 10)) $((fy + 9))
e2e_place_of "$DIALOG"
e2e_pointer_to $((X + 136)) $((Y + H - 23))
START_MS=$(now_ms)
xdotool click 1
expect_child_gone_within_a_second "by Cancel"
sleep 1.5
shot after-cancel
kill -0 "$E2E_TAVIX_PID" 2>/dev/null || fail "the program running after the compile" "it ended (the close click during the run came after it)"
# Nothing was typed into the view, so F3 ends the program without asking, and the file is as it was.
e2e_quit_tavix
cmp -s "$E2E_ROOT/examples/sample.c" sample.c || fail "sample.c as it was" "it changed"

# ---------------------------------------------------------------------------------------------
step 3 "the tool menu strip shows all its buttons at the default width"
# The tool bar on, as a Menu strip (the default layout), the main window at its default size.
printf '[General]\nTool_bar=@ByteArray(\\x1\\0)\n' >"$TAVIX_USER_PROFILE"
e2e_start_tavix sample.c
e2e_place_of "$E2E_WINDOW"
MX=$X; MY=$Y; MW=$W; MH=$H
shot default-width
narrow=$SHOT
# Wider than 18 buttons of 40 pixels, the strip is one row, in the order of the buttons: the
# pictures of the last two, Paste and Backout, are cut from there. The strip stands under the
# action bar, its buttons from the client's left edge; the middle 34 x 34 of each is compared.
xdotool windowsize --sync "$E2E_WINDOW" 1000 "$MH"
sleep 0.7
shot wide
for button in "16 Paste" "17 Backout"; do
  set -- $button
  picture="$E2E_OUT/picture-$2.png"
  convert "$SHOT" -crop "34x34+$((MX + 40 * $1 + 3))+$((MY + 23 + 1 + 3))" +repage "$picture"
  # Both are drawn with the green of their arrow and the blue of their lines.
  green=$(e2e_count_colour "$picture" 008000 34x34+0+0)
  blue=$(e2e_count_colour "$picture" 0000ff 34x34+0+0)
  [ "$green" -ge 20 ] && [ "$blue" -ge 20 ] ||
    fail "the $2 picture, green and blue, as button $(($1 + 1)) of the one-row strip" "$green green and $blue blue pixels (see $SHOT)"
  # At the default width that picture is somewhere in the main window's client, whole.
  convert "$narrow" -crop "${MW}x$((MH / 2))+$MX+$MY" +repage "$E2E_OUT/narrow-top.png"
  found=$(compare -metric AE -subimage-search "$E2E_OUT/narrow-top.png" "$picture" null: 2>&1 >/dev/null || true)
  [ "${found%% *}" -le 10 ] 2>/dev/null ||
    fail "the $2 button's picture on screen at the default width of $MW pixels" "none nearer than \"$found\" differing pixels (see $narrow)"
done
e2e_quit_tavix

# ---------------------------------------------------------------------------------------------
step 4 "a click on a face on the Font page lists its sizes"
# The font the settings name is no longer installed: the page opens with no face chosen, and so
# with no sizes.
printf '[General]\nFont=No Such Face\n' >"$TAVIX_USER_PROFILE"
e2e_start_tavix sample.c
e2e_keys F2
dialog=$(e2e_wait_for_title '^Tavix - Configure$') || fail "the \"Tavix - Configure\" window after F2" "none"
e2e_place_of "$dialog"
CX=$X; CY=$Y
# The notebook's tabs stand down its right side: C, F, T.
e2e_click $((CX + 687)) $((CY + 58))
sleep 0.3
shot font-page
points="238x206+$((CX + 286))+$((CY + 43))"
ink=$(convert "$SHOT" -crop "$points" +repage -colorspace Gray -threshold 55% -negate -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$ink" -eq 0 ] || fail "no sizes under \"Point\" before a face is chosen" "$ink pixels of ink there (see $SHOT)"
# The faces, one a row 14 pixels high: DejaVu Sans Mono first, the second Nimbus Mono PS fourth.
# The point list comes right of the faces, its rows as theirs; the Character Height field below.
height="120x18+$((CX + 131))+$((CY + 291))"
previous=$(e2e_read_digits "$SHOT" "$height" 3)
for face in "1 DejaVu Sans Mono" "4 Nimbus Mono PS"; do
  row=${face%% *}; name=${face#* }
  e2e_click $((CX + 60)) $((CY + 48 + 14 * (row - 1)))
  sleep 0.3
  shot "face-$row"
  # The first size chosen (the highlight on the first row), the next rows listing 07 and 08.
  n=$(e2e_count_colour "$SHOT" 308cc6 "200x12+$((CX + 290))+$((CY + 43))")
  [ "$n" -ge 1000 ] || fail "the first size under \"Point\" chosen after a click on $name" "$n highlight pixels in its row (see $SHOT)"
  for size in "2 07" "3 08"; do
    seen=$(e2e_read_digits "$SHOT" "60x13+$((CX + 286))+$((CY + 42 + 14 * (${size% *} - 1)))" 2)
    [ "$seen" = "${size#* }" ] ||
      fail "size ${size#* } in row ${size% *} under \"Point\" after a click on $name" "\"$seen\" (see $SHOT)"
  done
  # The size chosen is measured in the face clicked: each face gives its own character height.
  seen=$(e2e_read_digits "$SHOT" "$height" 3)
  [ -n "$seen" ] && [ "$seen" != "$previous" ] ||
    fail "a Character Height of $name, not the \"$previous\" shown before the click" "\"$seen\" (see $SHOT)"
  previous=$seen
done
e2e_quit_tavix

echo "tools: passed"
