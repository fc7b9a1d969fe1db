#!/usr/bin/env bash
# The comforts of a desktop editor, checked with real keys and clicks on a real X server: Ctrl+a
# and Ctrl+z type nothing, Ctrl+z undoes a typed run and Ctrl+y brings it back, Ctrl+v pastes; a
# file changed on disk is asked about when the main window is next activated; F11 opens the
# definition of the word at the cursor and Alt+Left comes back; a double click on a compiler's
# error line puts the view on its record; Enter in the modified prompt at F3 saves. Each step
# keeps screenshots (NN-name.png in the output folder) and stops with "step N (what): expected X,
# saw Y".
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_steps.sh"
walk_folder comforts
cd "$FILES"
e2e_skip_unless_tools xclip xlogo cc
e2e_start_display

differing_lines() {
  local n
  n=$(cmp "$1" "$2" 2>&1 | sed -n 's/.*line \([0-9]*\).*/\1/p' | head -1)
  [ -n "$n" ] || return 0
  echo "line $n \"$(sed -n "${n}p" "$1")\" expected, \"$(sed -n "${n}p" "$2")\" saved"
}

# The file: 'add' defined at record 4 and used at record 47, whose 'undefined_name' (column 21)
# is an error for the compiler; records 9 to 44 are comments that name their own numbers, so
# that every record looks unlike the others on the screen.
{
  printf '/* comforts */\nint total;\n\nint add(int a)\n{\n    total = total + a;\n    return total;\n}\n'
  for n in $(seq 9 44); do printf '/* filler record %d */\n' "$n"; done
  printf 'int main(void)\n{\n    return add(2) + undefined_name;\n}\n'
} >c.c
cp c.c "$E2E_OUT/original.c"
RECORDS=48

# Saves the active view under its own name (Ctrl+Shift+S, Enter) and waits until the file has
# been written anew.
save() {
  local inode i dialog
  inode=$(stat -c %i c.c)
  e2e_keys ctrl+shift+s
  dialog=$(e2e_wait_for_title "^Save file in - $FILES_RE\$") || { shot no-save; fail "the Save File dialog" "none (see $SHOT)"; }
  e2e_keys_to "$dialog" Return
  e2e_wait_for_no_title '^Save file in' || fail "Save to close the dialog" "it open"
  for i in $(seq 1 20); do [ "$(stat -c %i c.c)" != "$inode" ] && break; sleep 0.1; done
  [ "$(stat -c %i c.c)" != "$inode" ] || { shot not-saved; fail "c.c written anew by the save" "the file as it was (see $SHOT)"; }
}
# Passes when c.c holds what the awk program makes of the original file.
expect_file() {
  awk "$1" "$E2E_OUT/original.c" >"$E2E_OUT/expected-$STEP.c"
  cmp -s "$E2E_OUT/expected-$STEP.c" c.c ||
    fail "c.c as $E2E_OUT/expected-$STEP.c ($2)" "$(difference "$E2E_OUT/expected-$STEP.c" c.c): $(differing_lines "$E2E_OUT/expected-$STEP.c" c.c)"
}

# The maximized view's records stand from (TX, TY) on, one 8 x 14 cell for each character.
row_area() { echo "760x14+$TX+$((TY + 14 * ($1 - 1)))"; }  # window row -> its strip
# REF_DIR/N.png: the ink of record N as the view shows it with record 1 on top.
make_reference() {
  REF_DIR="$E2E_OUT/reference"
  mkdir -p "$REF_DIR"
  local r
  for r in $(seq 1 "$RECORDS"); do e2e_ink "$SHOT" "$(row_area "$r")" "$REF_DIR/$r.png"; done
}
# Prints the record whose ink is nearest to window row ROW of the last screenshot.
record_in_row() {
  e2e_ink "$SHOT" "$(row_area "$1")" "$E2E_OUT/row.png"
  convert $(seq -f "$REF_DIR/%g.png" 1 "$RECORDS") null: "$E2E_OUT/row.png" -compose Difference \
    -layers composite -threshold 0 -format '%[fx:int(mean*w*h+0.5)]\n' info: |
    awk 'NR == 1 || $1 < least { least = $1; best = NR } END { print best }'
}
expect_top_record() {
  local seen
  seen=$(record_in_row 1)
  [ "$seen" = "$1" ] || fail "record $1 on the top line $2" "record $seen there (see $SHOT)"
}
# The first window of the program titled exactly "Tavix" that is not the main window (a
# message box or the modified prompt), waiting up to TIMEOUT seconds; prints nothing when none.
other_tavix_window() {
  local i id
  for i in $(seq 1 $((${1:-3} * 10))); do
    id=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' 2>/dev/null |
      grep -v "^$E2E_WINDOW\$" | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
}
# Another program's window takes the focus, then the main window gets it back, as a user who
# went to another program and came back.
leave_and_come_back() {
  e2e_focus "$LOGO" || fail "the other program's window given the focus" "it refused"
  # Qt takes a focus that comes back within a moment as never lost: the user stays away a second.
  sleep 1
  e2e_activate
}

# ---------------------------------------------------------------------------------------------
step 1 "Ctrl+a and Ctrl+z type nothing; a typed run undone by Ctrl+z saves the file's bytes, Ctrl+y brings it back"
start_maximized c.c
shot reference
make_reference
# Column 4 of record 9, '/* filler record 9 */': what is typed stays inside the comment, so
# that the compiler later finds the one error it was given.
e2e_click "$(cell_x 4)" "$(row_y 9)"
e2e_keys ctrl+a
save
expect_file '{ print }' "Ctrl+a typed no letter"
# Ctrl+z with nothing to undo, then a typed run and Ctrl+z: a z typed by either would stay.
e2e_keys ctrl+z
e2e_type abc
e2e_keys ctrl+z
shot undone
save
expect_file '{ print }' "\"abc\" undone"
e2e_keys ctrl+y
shot redone
save
expect_file 'NR == 9 { $0 = "/* abc" substr($0, 4) } { print }' "\"abc\" at column 4 of record 9 again"

# ---------------------------------------------------------------------------------------------
step 2 "Ctrl+v pastes the clipboard and types no v"
printf XY | xclip -selection clipboard -i -quiet >/dev/null 2>&1 &
E2E_PIDS+=($!)
sleep 0.3
# Column 4 of record 10, '/* filler record 10 */'.
e2e_click "$(cell_x 4)" "$(row_y 10)"
e2e_keys ctrl+v
shot pasted
save
expect_file 'NR == 9 { $0 = "/* abc" substr($0, 4) } NR == 10 { $0 = "/* XY" substr($0, 4) } { print }' \
  "\"XY\" pasted at column 4 of record 10"

# ---------------------------------------------------------------------------------------------
step 3 "a file changed on disk is asked about, once, when the main window is next activated"
xlogo -geometry 100x100+1150+900 >/dev/null 2>&1 &
E2E_PIDS+=($!)
LOGO=$(xdotool search --sync --onlyvisible --class '^xlogo$' 2>/dev/null | head -n 1)
printf '/* changed on disk */\n' >>c.c
cp c.c "$E2E_OUT/changed.c"
leave_and_come_back
prompt=$(other_tavix_window 3)
shot asked
[ -n "$prompt" ] || fail "a question whether to load c.c again" "the windows $(windows)(see $SHOT)"
e2e_place_of "$prompt"
seen=$(e2e_read_text "$SHOT" "$((W - 70))x16+$((X + 60))+$((Y + 12))" \
  "The file c.c was changed on the disk since it was read. Load it again?" "c.c has been modified !")
[ "$seen" = "The file c.c was changed on the disk since it was read. Load it again?" ] ||
  fail "the question whether to load c.c again" "\"$seen\" (see $SHOT)"
e2e_keys_to "$prompt" alt+y
[ -z "$(other_tavix_window 1)" ] || { shot still-asking; fail "Yes to close the question" "it open (see $SHOT)"; }
sleep 0.3
shot loaded
# The record added on disk now stands under the last one.
ink=$(convert "$SHOT" -crop "$(row_area $((RECORDS + 1)))" +repage -colorspace Gray -threshold 55% -negate \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$ink" -gt 50 ] || fail "the record added on disk shown as record $((RECORDS + 1))" "$ink pixels of ink in its row (see $SHOT)"
leave_and_come_back
prompt=$(other_tavix_window 1)
shot once
[ -z "$prompt" ] || fail "no second question about the same change" "the windows $(windows)(see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 4 "F11 opens the definition of the word at the cursor; Alt+Left comes back, Alt+Right goes again"
# The wheel scrolls the view a few lines down first, so that the place to come back to is not the
# view's first record.
e2e_pointer_to "$(cell_x 40)" "$(row_y 20)"
xdotool click --repeat 4 --delay 100 5
sleep 0.3
shot scrolled
top=$(record_in_row 1)
[ "$top" -gt 1 ] || fail "the wheel scrolling the view down" "record $top on the top line (see $SHOT)"
# 'add' in '    return add(2) + undefined_name;', record 47, columns 12 to 14: a click on its
# column 1, then the cursor moved onto the word with the keys.
e2e_click "$(cell_x 1)" "$(row_y $((47 - top + 1)))"
xdotool key --delay 20 $(printf 'Right %.0s' $(seq 11))
e2e_keys F11
title=$(e2e_wait_for_main_title '^Tavix - \[c\.c, Expand label : add\]$') ||
  { shot f11; fail "an expand view titled \"c.c, Expand label : add\" after F11" "the main window titled \"$title\" (see $SHOT)"; }
sleep 0.3
shot definition
expect_top_record 4 "of the expand view, 'int add(int a)'"
e2e_keys alt+Left
title=$(e2e_wait_for_main_title '^Tavix - \[c\.c\]$') ||
  { shot back; fail "c.c's own view back after Alt+Left" "the main window titled \"$title\" (see $SHOT)"; }
sleep 0.3
shot back
expect_top_record "$top" "of c.c's view, as it stood before F11"
e2e_keys alt+Right
title=$(e2e_wait_for_main_title '^Tavix - \[c\.c, Expand label : add\]$') ||
  { shot forward; fail "the expand view again after Alt+Right" "the main window titled \"$title\" (see $SHOT)"; }
e2e_keys alt+Left
title=$(e2e_wait_for_main_title '^Tavix - \[c\.c\]$') || fail "c.c's own view after Alt+Left again" "the main window titled \"$title\""

# ---------------------------------------------------------------------------------------------
step 5 "a double click on the compiler's error line puts the view on its record and column"
e2e_keys ctrl+shift+c
dialog=$(e2e_wait_for_title '^Compile$') || { shot no-compile; fail "the \"Compile\" window after Ctrl+Shift+c" "none (see $SHOT)"; }
# Execute (Enter) with the default command of C, "cc -c -Wall %"; the compiler's end is awaited.
e2e_keys_to "$dialog" Return
sleep 0.5
for i in $(seq 1 100); do [ -z "$(pgrep -P "$E2E_TAVIX_PID" || true)" ] && break; sleep 0.1; done
sleep 0.3
shot compiled
e2e_place_of "$dialog"
# The output's second line: "...c.c:47:21: error: 'undefined_name' undeclared ...", under
# "...c.c: In function 'main':".
e2e_double_click $((X + 60)) $((Y + 115))
shot followed
e2e_keys_to "$dialog" Escape
e2e_wait_for_no_title '^Compile$' || fail "Escape to close the Compile window" "it open"
sleep 0.3
shot error-record
expect_top_record 47 "after the double click on the error line"
# The cursor stands at the message's column, 21: a letter typed goes in front of 'undefined_name'.
e2e_keys Z

# ---------------------------------------------------------------------------------------------
step 6 "Enter in the modified prompt at F3 saves the view"
e2e_keys F3
prompt=$(other_tavix_window 3)
shot prompt
[ -n "$prompt" ] || fail "the \"has been modified !\" prompt at F3" "the windows $(windows)(see $SHOT)"
# SAVE is the default button: the view is saved and the program ends.
e2e_keys_to "$prompt" Return
for i in $(seq 1 50); do kill -0 "$E2E_TAVIX_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$E2E_TAVIX_PID" 2>/dev/null && { shot still-running; fail "the program ended after SAVE" "it running, its windows: $(windows)(see $SHOT)"; }
expect_file 'NR == 9 { $0 = "/* abc" substr($0, 4) } NR == 10 { $0 = "/* XY" substr($0, 4) }
             NR == 47 { $0 = substr($0, 1, 20) "Z" substr($0, 21) } { print }
             END { print "/* changed on disk */" }' \
  "the record loaded from disk, and Z at column 21 of record 47"

echo "comforts: passed"
