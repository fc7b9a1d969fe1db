#!/usr/bin/env bash
# A user's day with Tavix on a real X server, with real keys, clicks and typing: open and tile two
# files, follow a label and an include, the Structure and cross-reference lists, locate, hide and
# suppress, type, edit a line, copy and paste through the clipboard, save, compile, Allocate, print,
# configure the colours, a tool-bar button, help, and quit. Each step keeps a screenshot
# (NN-name.png in the output folder) and stops the walk with "step N (what): expected X, saw Y"
# when what it should show is missing.
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_steps.sh"
# The walk edits and saves: it works on copies of the examples.
walk_folder user_day
cp "$E2E_ROOT"/examples/sample.{c,h,a37,pas} "$FILES/"
# Printer port LPT1 is a file of the output folder.
export TAVIX_LPT1="$E2E_OUT/lpt1.txt"
cd "$FILES"
e2e_skip_unless_tools xclip
e2e_start_display


# Where a view's records stand on the screen. A view shows its records from (TX, TY) on, one
# 8 x 14 cell for each character: the maximized view's text starts 6 pixels right of the main
# window's client and 19 below it, under the menu bar.
maximized_origin() { TX=$((MX + 6)); TY=$((MY + 19)); }
row_area() { echo "760x14+$TX+$((TY + 14 * ($1 - 1)))"; }  # window row -> its strip

# A reference: a screenshot of a maximized view with record 1 on top, cut into the ink of its
# first ROWS rows (REF_DIR/N.png is record N), to tell which record another screenshot shows.
make_reference() {
  REF_DIR="$E2E_OUT/reference-$1"
  REF_ROWS=$2
  mkdir -p "$REF_DIR"
  local r
  for r in $(seq 1 "$REF_ROWS"); do e2e_ink "$SHOT" "$(row_area "$r")" "$REF_DIR/$r.png"; done
}
# Prints the record of the reference whose ink is nearest to window row ROW of SHOT.
record_in_row() {
  e2e_ink "$1" "$(row_area "$2")" "$E2E_OUT/row.png"
  # One difference picture for each reference row, counted in one run of ImageMagick.
  convert $(seq -f "$REF_DIR/%g.png" 1 "$REF_ROWS") null: "$E2E_OUT/row.png" -compose Difference \
    -layers composite -threshold 0 -format '%[fx:int(mean*w*h+0.5)]\n' info: |
    awk 'NR == 1 || $1 < least { least = $1; best = NR } END { print best }'
}
# Passes when window row ROW of the last screenshot shows record N.
expect_record_in_row() {
  local row=$1 n=$2 why=${3:-} seen
  seen=$(record_in_row "$SHOT" "$row")
  [ "$seen" = "$n" ] || fail "record $n in window row $row${why:+ $why}" "record $seen there (see $SHOT)"
}

# ---------------------------------------------------------------------------------------------
step 1 "open two example files"
# A user who keeps the tool bar in a window of its own ("Tool_menu" off, a 16-bit setting, as the
# profile keeps its bytes); everything else starts from the defaults.
export TAVIX_USER_PROFILE="$E2E_OUT/profile.ini" E2E_KEEP_PROFILE=1
printf '[General]\nTool_menu=@ByteArray(\\0\\0)\n' >"$TAVIX_USER_PROFILE"
e2e_start_tavix sample.c
# A larger main window, sized and placed as a user would through the window manager.
xdotool windowsize --sync "$E2E_WINDOW" 1000 880
xdotool windowmove --sync "$E2E_WINDOW" 100 40
sleep 0.5
e2e_place_of "$E2E_WINDOW"
MX=$X; MY=$Y; MW=$W; MH=$H
# The command line names one file: the second is typed into Allocate's entry field (F4, Enter).
e2e_keys F4
dialog=$(e2e_wait_for_title "^$FILES_RE\$") || fail "the Allocate dialog titled \"$FILES\" after F4" "none"
e2e_type sample.a37
e2e_keys_to "$dialog" Return
e2e_wait_for_no_title "^$FILES_RE\$" || fail "Enter to close the Allocate dialog" "it open"
sleep 0.5
shot open
# Each view's title, read from the main window's title while the view is maximized: a double
# click on the title bar of the second file's view (the second of the cascade, one step in), then
# the Window menu's first view (its last item but one).
e2e_double_click $((MX + 35 + 200)) $((MY + 19 + 35 + 11))
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.a37\]$') ||
  fail "the second view titled \"sample.a37\"" "the main window titled \"$title\""
e2e_keys alt+w
e2e_keys Up Up Return
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.c\]$') ||
  fail "the command line's view titled \"sample.c\"" "the main window titled \"$title\""

# ---------------------------------------------------------------------------------------------
step 2 "tile the views"
e2e_keys alt+w
e2e_keys t
title=$(e2e_wait_for_main_title '^Tavix$') || fail "no view maximized after Tile" "the main window titled \"$title\""
sleep 0.5
shot tile
# Side by side: each view's first record, a comment in dark cyan, at the top left of its half of
# the client (each 500 pixels wide; the text 10 pixels in, under a title bar of 24).
for half in "0 sample.c" "1 sample.a37"; do
  set -- $half
  n=$(e2e_count_colour "$SHOT" 008080 "400x14+$((MX + 10 + $1 * 500))+$((MY + 43))")
  [ "$n" -ge 10 ] || fail "$2's first record in the $([ "$1" = 0 ] && echo left || echo right) half of the client" \
    "$n dark cyan pixels there (see $SHOT)"
done
# Between the halves, the two frames' edges from the top of the client to the bottom.
n=$(e2e_count_colour "$SHOT" ffffff "3x780+$((MX + 497))+$((MY + 60))")
[ "$n" -eq 0 ] || fail "the views' frame edges down the middle of the client" "$n white pixels there (see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 3 "isolate a label and open its definition"
# 'LOOP' in '         BCT   R4,LOOP', record 10 of the right view, columns 19 to 22.
TX=$((MX + 510)); TY=$((MY + 43))
e2e_click "$(cell_x 20)" "$(row_y 10)"
e2e_double_click "$(cell_x 20)" "$(row_y 10)"
sleep 0.5
shot definition
# The picture of the README (make screenshot): the main window with two tiled views and a
# definition view over them.
read -r fx fy fw fh <<<"$(e2e_frame_geometry)"
convert "$SHOT" -crop "${fw}x${fh}+$fx+$fy" +repage "$E2E_OUT/readme.png"
# The expand view opened at the cascade's third place; maximized, its title is the main window's.
e2e_double_click $((MX + 70 + 200)) $((MY + 19 + 70 + 11))
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.a37, Expand label : LOOP\]$') ||
  fail "an expand view titled \"sample.a37, Expand label : LOOP\"" "the main window titled \"$title\""
shot definition-maximized
maximized_origin
# The defining record 'LOOP     AH ...' on top: the label in columns 1 to 4 in the highlight red.
n=$(e2e_count_colour "$SHOT" ff0000 "32x14+$TX+$TY")
[ "$n" -ge 10 ] || fail "the isolated label LOOP in red at the start of the top line" "$n red pixels there (see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 4 "open an include file"
e2e_keys alt+o   # the Include option is off at start
e2e_keys i
e2e_keys alt+w
e2e_keys Up Up Return
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.c\]$') || fail "sample.c's view active" "the main window titled \"$title\""
e2e_keys Home
shot sample-c
make_reference sample-c 29  # all of sample.c's records, to compare with later
# '#include "sample.h"' is record 3.
e2e_click "$(cell_x 14)" "$(row_y 3)"
e2e_double_click "$(cell_x 14)" "$(row_y 3)"
title=$(e2e_wait_for_main_title "^Tavix - \[$FILES_RE/sample\.h\]\$") ||
  fail "an include view titled \"$FILES/sample.h\"" "the main window titled \"$title\""
shot include

# ---------------------------------------------------------------------------------------------
step 5 "Structure list and a jump to an entry"
e2e_keys alt+w
e2e_keys Up Up Up Return
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.c\]$') || fail "sample.c's view active" "the main window titled \"$title\""
e2e_keys ctrl+s
dialog=$(e2e_wait_for_title '^Structure$') || fail "the \"Structure\" window after Ctrl+s" "none"
shot structure
# The entries: 'countWords' (record 8), then 'main' (record 23).
e2e_keys_to "$dialog" Down Return
e2e_wait_for_no_title '^Structure$' || fail "Enter to close the Structure window" "it open"
sleep 0.3
shot structure-jump
expect_record_in_row 1 23 "after Enter on 'main'"

# ---------------------------------------------------------------------------------------------
step 6 "cross-reference list"
# A click isolates 'inWord' in record 5, 'static int inWord = 0;' (columns 12 to 17); its
# references are records 5, 14, 15 and 16. The second of them, with GoTo (Enter), goes on top.
e2e_keys Home
e2e_click "$(cell_x 14)" "$(row_y 5)"
e2e_keys ctrl+x
dialog=$(e2e_wait_for_title '^XREF Window$') || fail "the \"XREF Window\" after Ctrl+x" "none"
shot xref
e2e_keys_to "$dialog" Down Return
e2e_wait_for_no_title '^XREF Window$' || fail "GoTo to close the XREF Window" "it open"
sleep 0.3
shot xref-goto
expect_record_in_row 1 14 "after GoTo on the second reference"

# ---------------------------------------------------------------------------------------------
step 7 "locate a string with the Command dialog, F5 for the next"
e2e_keys Home
e2e_keys F6
dialog=$(e2e_wait_for_title '^Command$') || fail "the \"Command\" dialog after F6" "none"
e2e_type inWord
e2e_keys_to "$dialog" Return   # Locate, the default button
sleep 0.3
shot locate
expect_record_in_row 1 5 "after Locate of 'inWord'"
e2e_keys_to "$dialog" Escape
e2e_wait_for_no_title '^Command$' || fail "Escape to close the Command dialog" "it open"
e2e_keys F5
shot locate-next
expect_record_in_row 1 14 "after F5"

# ---------------------------------------------------------------------------------------------
step 8 "hide a marked block, suppress comments, and undo both"
e2e_keys Home
# Mark records 9 to 12 ('    int words = 0;' to the 'if' line): a click, then Shift+Down.
e2e_click "$(cell_x 6)" "$(row_y 9)"
e2e_keys shift+Down shift+Down shift+Down
e2e_keys ctrl+h
shot hidden
# Records 9 to 11 behind one marker line in the highlight red; record 12 follows it.
n=$(e2e_count_colour "$SHOT" ff0000 "$(row_area 9)")
[ "$n" -ge 1000 ] || fail "the marker line on a red band in row 9" "$n red pixels in the row (see $SHOT)"
expect_record_in_row 10 12 "after the marker line"
e2e_keys ctrl+h
shot shown
n=$(e2e_count_colour "$SHOT" ff0000 "$(row_area 9)")
[ "$n" -lt 100 ] || fail "no marker line after Ctrl+h again" "$n red pixels in row 9 (see $SHOT)"
expect_record_in_row 10 10 "after Ctrl+h again"
e2e_keys ctrl+c
shot comments-suppressed
# Records 1 (a comment), 4 (empty) and 6 and 7 (empty, a comment) become marker lines on the
# comment colour: the comment '// Reads characters ...' is gone and record 8 stands in row 7.
n=$(e2e_count_colour "$SHOT" 008080 "$(row_area 6)")
[ "$n" -ge 1000 ] || fail "a comment marker line on dark cyan in row 6" "$n dark cyan pixels there (see $SHOT)"
expect_record_in_row 7 8 "with the comment records suppressed"
e2e_keys ctrl+c
shot comments-shown
expect_record_in_row 7 7 "after Ctrl+c again"

# ---------------------------------------------------------------------------------------------
step 9 "type text"
# '/* day */ ' in front of record 5, 'static int inWord = 0;' (22 characters): a click on its first
# column and the keys. The row's ink then reaches past column 22.
e2e_click "$(cell_x 1)" "$(row_y 5)"
e2e_type '/* day */ '
shot typed
n=$(e2e_count_colour "$SHOT" ffffff "80x12+$((TX + 8 * 22))+$((TY + 14 * 4 + 1))")
[ "$n" -lt $((80 * 12)) ] || fail "the typed text moving record 5's text to the right, past column 22" "only background there (see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 10 "Edit Line dialog"
# Record 27, '    return 0;': the cursor goes there, Ctrl+e offers the record selected whole, the
# new text takes its place and Modify (the first button) gives it to the record.
e2e_click "$(cell_x 6)" "$(row_y 27)"
e2e_keys ctrl+e
dialog=$(e2e_wait_for_title '^Edit Line$') || fail "the \"Edit Line\" dialog after Ctrl+e" "none"
e2e_type '    return 0; /* all words counted */'
shot edit-line
e2e_place_of "$dialog"
e2e_click $((X + 40)) $((Y + H - 24))
e2e_wait_for_no_title '^Edit Line$' || fail "Modify to close the Edit Line dialog" "it open (see $SHOT)"
e2e_keys Home   # a whole repaint
shot edited
# The record now ends in a comment, in the comment colour, after '    return 0; ' (14 columns).
n=$(e2e_count_colour "$SHOT" 008080 "200x14+$((TX + 8 * 14))+$((TY + 14 * 26))")
[ "$n" -ge 10 ] || fail "record 27 ending in the comment '/* all words counted */'" "$n dark cyan pixels after its column 14 (see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 11 "copy and paste through the clipboard"
# Records 6 and 7 (empty, and the 48 columns of '// Reads characters until the end of the
# input.'): a click on record 6, Shift+Down, Shift+Right to the comment's last column.
e2e_click "$(cell_x 1)" "$(row_y 6)"
e2e_keys shift+Down
xdotool key --delay 5 $(printf 'shift+Right %.0s' $(seq 47))
e2e_keys ctrl+Insert
clip=$(xclip -o -selection clipboard | od -An -c | tr -s ' \n' ' ')
want=$(printf '\r\n// Reads characters until the end of the input.\r\n' | od -An -c | tr -s ' \n' ' ')
[ "$clip" = "$want" ] || fail "the clipboard holding \"$want\"" "\"$clip\""
# Shift+Insert at column 1 of record 23, 'int main(void)': the two lines go in front of it.
e2e_click "$(cell_x 1)" "$(row_y 23)"
e2e_keys shift+Insert
shot pasted
expect_record_in_row 24 7 "after the paste"
expect_record_in_row 25 23 "after the paste"

# ---------------------------------------------------------------------------------------------
step 12 "save with Ctrl+Shift+S"
e2e_keys ctrl+shift+s
dialog=$(e2e_wait_for_title "^Save file in - $FILES_RE\$") || fail "the \"Save file in - $FILES\" dialog" "none"
shot save
e2e_keys_to "$dialog" Return   # Save, under the view's own name
e2e_wait_for_no_title '^Save file in' || fail "Save to close the dialog" "it open"
# What the walk made of the file: the typed text, the edited line and the pasted lines, every line
# ended by CR LF as the file's lines were.
awk '{ sub(/\r$/, "") }
     NR == 5 { $0 = "/* day */ " $0 }
     NR == 23 { printf "\r\n// Reads characters until the end of the input.\r\n" }
     NR == 27 { $0 = $0 " /* all words counted */" }
     { printf "%s\r\n", $0 }' "$E2E_ROOT/examples/sample.c" >"$E2E_OUT/expected-sample.c"
cmp "$E2E_OUT/expected-sample.c" "$FILES/sample.c" >/dev/null ||
  fail "the saved sample.c as $E2E_OUT/expected-sample.c" \
    "$(diff <(od -c "$E2E_OUT/expected-sample.c") <(od -c "$FILES/sample.c") | head -6 | tr '\n' ' ')"

# ---------------------------------------------------------------------------------------------
step 13 "compile the C example"
e2e_keys ctrl+shift+c
dialog=$(e2e_wait_for_title '^Compile$') || fail "the \"Compile\" dialog after Ctrl+Shift+c" "none"
rm -f "$FILES/sample.o"
e2e_keys_to "$dialog" Return   # Execute, the default command of C: cc -c -Wall %
e2e_wait_for_file "$FILES/sample.o" 20 || fail "the compiler writing sample.o" "no sample.o"
sleep 0.5
shot compile
# The status stands right of the Cancel button, on the dialog's bottom line.
e2e_place_of "$dialog"
area="300x30+$((X + 175))+$((Y + H - 36))"
code=$(e2e_read_digits "$SHOT" "$area" 3)
status=$(e2e_read_text "$SHOT" "$area" "Return code=$code" "Load fail=$code")
[ "$status" = "Return code=000" ] || fail "\"Return code=000\" in the Compile window" "\"$status\" (see $SHOT)"
e2e_keys_to "$dialog" Escape
e2e_wait_for_no_title '^Compile$' || fail "Escape to close the Compile window" "it open"

# ---------------------------------------------------------------------------------------------
step 14 "Allocate: open a file from its list"
e2e_keys F4
dialog=$(e2e_wait_for_title "^$FILES_RE\$") || fail "the Allocate dialog titled \"$FILES\" after F4" "none"
shot allocate
# The file list, from the top: sample.a37, sample.c, sample.h, sample.o, sample.pas.
e2e_place_of "$dialog"
e2e_double_click $((X + 40)) $((Y + 115 + 14 * 4))
e2e_wait_for_no_title "^$FILES_RE\$" || fail "the Allocate dialog closed by the double click" "it open"
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.pas\]$') ||
  fail "a view titled \"sample.pas\"" "the main window titled \"$title\""
shot allocated

# ---------------------------------------------------------------------------------------------
step 15 "print a range to a port mapped to a file"
e2e_keys alt+p
dialog=$(e2e_wait_for_title '^Print$') || fail "the \"Print\" dialog after Alt+p" "none"
# Records 2 to 4; the port stays LPT1.
e2e_keys_to "$dialog" Tab ctrl+a 2 Tab ctrl+a 4
shot print
e2e_keys_to "$dialog" Return
e2e_wait_for_no_title '^Print$' || fail "Print to close the dialog" "it open"
e2e_wait_for_file "$TAVIX_LPT1" || fail "records printed to $TAVIX_LPT1" "no such file"
sed -n '2,4{s/\r$//;p}' "$FILES/sample.pas" | sed 's/$/\r/' >"$E2E_OUT/expected-lpt1.txt"
cmp "$E2E_OUT/expected-lpt1.txt" "$TAVIX_LPT1" >/dev/null ||
  fail "records 2 to 4 of sample.pas on LPT1, each ended by CR LF" "$(od -c "$TAVIX_LPT1" | head -4 | tr '\n' ' ')"

# ---------------------------------------------------------------------------------------------
step 16 "Configure: the text colour"
blue_before=$(e2e_count_colour "$SHOT" 0000ff "760x200+$TX+$TY")
e2e_keys F2
dialog=$(e2e_wait_for_title '^Tavix - Configure$') || fail "the \"Tavix - Configure\" window after F2" "none"
e2e_place_of "$dialog"
CX=$X; CY=$Y
# The Colour page comes first with Text chosen; in the colour names (BLUE in the first row) ten
# rows down is RED. Then its Enter button, and Cancel to close the window.
e2e_click $((CX + 384)) $((CY + 48))
xdotool key --clearmodifiers $(printf 'Down %.0s' $(seq 10))
sleep 0.2
e2e_click $((CX + 60)) $((CY + 327))
sleep 0.5
shot colour
e2e_click $((CX + 145)) $((CY + 327))
e2e_wait_for_no_title '^Tavix - Configure$' || fail "Cancel to close the configure window" "it open"
# The records' text above the configure window, blue before, is red now.
top="760x$((CY - TY - 30))+$TX+$TY"
blue=$(e2e_count_colour "$SHOT" 0000ff "$top")
red=$(e2e_count_colour "$SHOT" ff0000 "$top")
[ "$blue_before" -ge 100 ] && [ "$blue" -eq 0 ] && [ "$red" -ge 100 ] ||
  fail "the text turned from blue to red" "$blue_before blue pixels before, $blue blue and $red red after (see $SHOT)"

# ---------------------------------------------------------------------------------------------
step 17 "a tool-bar button"
e2e_keys alt+o   # Options, Tool bar
e2e_keys b
bar=$(e2e_wait_for_title '^Tavix Tool bar$') || fail "the \"Tavix Tool bar\" window" "none"
shot tool-bar
# Its eleventh button, "Comment supr.", suppresses the comment records of the active view: the
# first record of sample.pas, a comment, becomes a marker line on the comment colour.
e2e_place_of "$bar"
side=$H
before=$(e2e_count_colour "$SHOT" 008080 "$(row_area 1)")
e2e_click $((X + 10 * side + side / 2)) $((Y + side / 2))
shot tool-bar-button
n=$(e2e_count_colour "$SHOT" 008080 "$(row_area 1)")
[ "$n" -ge $((before + 1000)) ] || fail "a comment marker line in row 1 after the \"Comment supr.\" button" \
  "$n dark cyan pixels there, $before before (see $SHOT)"
e2e_click $((X + 10 * side + side / 2)) $((Y + side / 2))

# ---------------------------------------------------------------------------------------------
step 18 "the help window"
e2e_keys F1
title=$(e2e_wait_for_main_title '^Tavix - \[Help\]$') || fail "the help window \"Help\" after F1" "the main window titled \"$title\""
sleep 0.3
shot help
# Its title picture on pale yellow.
n=$(e2e_count_colour "$SHOT" ffff80 "${MW}x300+$MX+$MY")
[ "$n" -ge 3000 ] || fail "the help window's title picture" "$n pale yellow pixels (see $SHOT)"
# F3 in the help window closes it, and only it.
e2e_keys F3
title=$(e2e_wait_for_main_title '^Tavix - \[(.*/)?sample\.[a-z0-9]+\]$') ||
  fail "F3 to close the help window, a view maximized again" "the main window titled \"$title\""

# ---------------------------------------------------------------------------------------------
step 19 "quit with F3"
read -r fx fy fw fh <<<"$(e2e_frame_geometry)"
screen_height=1024
e2e_keys F3
for i in $(seq 1 50); do kill -0 "$E2E_TAVIX_PID" 2>/dev/null || break; sleep 0.1; done
shot quit
if kill -0 "$E2E_TAVIX_PID" 2>/dev/null; then
  fail "F3 to end the program" "it running, its windows: $(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name . 2>/dev/null |
    while read -r id; do printf '"%s" ' "$(xdotool getwindowname "$id")"; done) (see $SHOT)"
fi
# The profile keeps the text colour (RED, index 2), the main frame's place (from the bottom left
# of the screen) and the tool bar switched on.
[ "$(e2e_setting_int Text_colour)" = 2 ] || fail "Text_colour 2 (RED) in the profile" "$(e2e_setting_int Text_colour)"
want="$fx $((screen_height - fy - fh)) $fw $fh"
[ "$(e2e_stored_place)" = "$want" ] || fail "the main frame's place \"$want\" in the profile" "\"$(e2e_stored_place)\""
[ "$(e2e_setting_bytes Tool_bar)" = "1 0" ] ||
  fail "Tool_bar on (16 bits, 1) in the profile" "$(grep '^Tool_bar=' "$TAVIX_USER_PROFILE" || echo 'no Tool_bar')"

echo "user_day: passed"
