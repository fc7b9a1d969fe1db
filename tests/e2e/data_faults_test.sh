#!/usr/bin/env bash
# Nothing typed is lost or changed unseen, checked with real keys and clicks on a real X server:
# an edit typed in an expand view is asked about at F3 and saved by SAVE; a line longer than a
# record keeps the next line on its own after a Delete at its joint and a save; and files of many
# kinds, opened and saved with nothing edited, keep every byte. Each step keeps screenshots
# (NN-name.png in the output folder) and stops with "step N (what): expected X, saw Y".
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_steps.sh"
walk_folder data_faults
cd "$FILES"
e2e_start_display

# The "has been modified !" prompt: a window titled "Tavix" beside the main window. Sets PROMPT
# and its place X Y W H, and checks the two lines it shows: the document's name and the words.
expect_prompt() {
  local name=$1 i seen
  PROMPT=
  for i in $(seq 1 30); do
    PROMPT=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' 2>/dev/null |
      grep -v "^$E2E_WINDOW\$" | head -n 1 || true)
    [ -n "$PROMPT" ] && break
    sleep 0.1
  done
  shot prompt
  if [ -z "$PROMPT" ]; then
    kill -0 "$E2E_TAVIX_PID" 2>/dev/null || fail "the \"has been modified !\" prompt" "the program ended"
    fail "the \"has been modified !\" prompt" "the windows $(windows)(see $SHOT)"
  fi
  sleep 0.3
  shot prompt
  e2e_place_of "$PROMPT"
  # Under the picture: the name, then "has been modified !", centred, 19 pixels apart.
  seen=$(e2e_read_text "$SHOT" "$((W - 20))x15+$((X + 10))+$((Y + 65))" "$name" "$name, Expand label : LOOP" "has been modified !")
  [ "$seen" = "$name" ] || fail "the prompt naming \"$name\"" "\"$seen\" (see $SHOT)"
  seen=$(e2e_read_text "$SHOT" "$((W - 20))x15+$((X + 10))+$((Y + 84))" "has been modified !" "$name" "Can not open File")
  [ "$seen" = "has been modified !" ] || fail "\"has been modified !\" in the prompt" "\"$seen\" (see $SHOT)"
}

# Waits up to 5 s for the program to end.
expect_end() {
  local i
  for i in $(seq 1 50); do kill -0 "$E2E_TAVIX_PID" 2>/dev/null || return 0; sleep 0.1; done
  shot still-running
  fail "the program ended $1" "it running, its windows: $(windows)(see $SHOT)"
}

# ---------------------------------------------------------------------------------------------
step 1 "an edit in an expand view is asked about at F3 and saved by SAVE"
cp "$E2E_ROOT/examples/sample.a37" "$FILES/"
start_maximized sample.a37
# 'LOOP' in '         BCT   R4,LOOP', record 10, columns 19 to 22: a click isolates it, a double
# click opens its definition in an expand view, maximized as its parent is.
e2e_click "$(cell_x 20)" "$(row_y 10)"
e2e_double_click "$(cell_x 20)" "$(row_y 10)"
title=$(e2e_wait_for_main_title '^Tavix - \[sample\.a37, Expand label : LOOP\]$') ||
  fail "an expand view titled \"sample.a37, Expand label : LOOP\"" "the main window titled \"$title\""
# Its top record is the definition, record 8 'LOOP     AH ...': "XY" typed in front of it.
e2e_click "$(cell_x 1)" "$(row_y 1)"
e2e_type XY
shot typed
e2e_keys F3
expect_prompt sample.a37
# SAVE is the default button; the document is asked about once, so the program then ends.
e2e_keys_to "$PROMPT" Return
expect_end "after SAVE in the prompt"
awk 'NR == 8 { $0 = "XY" $0 } { print }' "$E2E_ROOT/examples/sample.a37" >"$E2E_OUT/expected-sample.a37"
cmp -s "$E2E_OUT/expected-sample.a37" sample.a37 ||
  fail "sample.a37 saved with \"XY\" in front of record 8 ($E2E_OUT/expected-sample.a37)" \
    "$(difference "$E2E_OUT/expected-sample.a37" sample.a37)"

# ---------------------------------------------------------------------------------------------
step 2 "a Delete where a long line's first record ends keeps the next line on its own"
# A line of 300 characters is two records, 256 and 44: "0000000001" to "0000000030".
{ printf '%010d' $(seq 1 30); printf '\nnext\nthird\n'; } >long.txt
cp long.txt "$E2E_OUT/long.original"
inode=$(stat -c %i long.txt)
start_maximized long.txt
# The cursor to column 257 of record 1, just past its last character, with keys: a click on
# its first column, then Right 256 times.
e2e_keys Home
e2e_click "$(cell_x 1)" "$(row_y 1)"
xdotool key --delay 5 $(printf 'Right %.0s' $(seq 256))
sleep 0.3
e2e_keys Delete
shot deleted
# The Delete joined the record's rest back onto it: the document is modified, as F3 tells;
# CANCEL (the right-hand button) keeps the program running.
e2e_keys F3
expect_prompt long.txt
e2e_click $((X + W - 52)) $((Y + H - 23))
# The maximized view's name is in the main window's title: "Tavix" alone is the prompt.
e2e_wait_for_no_title '^Tavix$' || { shot cancel; fail "CANCEL to close the prompt" "it open (see $SHOT)"; }
kill -0 "$E2E_TAVIX_PID" 2>/dev/null || fail "the program running after CANCEL" "it ended"
e2e_keys ctrl+shift+s
dialog=$(e2e_wait_for_title "^Save file in - $FILES_RE\$") || fail "the \"Save file in - $FILES\" dialog" "none"
e2e_keys_to "$dialog" Return
e2e_wait_for_no_title '^Save file in' || fail "Save to close the dialog" "it open"
sleep 0.3
[ "$(stat -c %i long.txt)" != "$inode" ] || fail "long.txt written anew by the save" "the file as it was"
# The lines the view shows are the lines the file gets: the long line whole, then "next".
cmp -s "$E2E_OUT/long.original" long.txt ||
  fail "long.txt as 300 characters, \"next\" and \"third\", each on its own line" \
    "$(head -c 400 long.txt | od -c | tail -n 4 | tr -s ' \n' ' ')"
# Saved, the document is no longer modified: F3 ends the program without asking.
e2e_keys F3
expect_end "at F3 after the save, with no prompt"

# ---------------------------------------------------------------------------------------------
step 3 "files opened and saved unchanged keep every byte"
cp "$E2E_ROOT"/examples/sample.* "$E2E_ROOT"/examples/exit_module/*.c "$FILES/"
printf 'one\r\ntwo\nthree\rfour\r\r\nfive\n\r' >mixed_ends.txt
printf 'program nofinal;\r\nbegin\r\nend.' >no_final_end.pas
printf 'int f(int x)\n{\n\tif (x)\t\treturn 1;\n  \t return 0;\n}\n' >tabs.c
printf 'ab\0\0cd\n\0\n\0\0\0end\r\n' >nul_bytes.txt
printf 'caf\xe9 \x80\x81\xfe\xff\r\n\xb0\xb1\xb2\xdb\r\n' >high_bytes.txt
printf 'f\xc3\xbcr \xe2\x86\x92 \xc3\xa9\n' >utf8.txt
printf 'last line\r\n\x1a' >ctrl_z.txt
{ printf '%0300d' 0; printf '\r\nshort\r\n'; printf 'x%.0s' $(seq 600); } >long_lines.txt
set -- sample.* sample_exit.c mixed_ends.txt no_final_end.pas tabs.c nul_bytes.txt high_bytes.txt utf8.txt ctrl_z.txt long_lines.txt
mkdir -p "$E2E_OUT/originals"
cp "$@" "$E2E_OUT/originals/"
start_maximized "$1"
for name in "$@"; do
  if [ "$name" != "$1" ]; then
    # The next file is typed into Allocate's entry field; its view comes up maximized.
    e2e_keys F4
    dialog=$(e2e_wait_for_title "^$FILES_RE\$") || fail "the Allocate dialog after F4" "none"
    e2e_type "$name"
    e2e_keys_to "$dialog" Return
    e2e_wait_for_no_title "^$FILES_RE\$" || fail "Enter to close the Allocate dialog" "it open"
    title=$(e2e_wait_for_main_title "^Tavix - \\[$(sed 's/[.]/\\./g' <<<"$name")\\]\$") ||
      { shot open; fail "the view of $name maximized" "the main window titled \"$title\" (see $SHOT)"; }
  fi
  inode=$(stat -c %i "$name")
  e2e_keys ctrl+shift+s
  dialog=$(e2e_wait_for_title "^Save file in - $FILES_RE\$") || fail "the Save File dialog for $name" "none"
  e2e_keys_to "$dialog" Return
  e2e_wait_for_no_title '^Save file in' || fail "Save to close the dialog for $name" "it open"
  for i in $(seq 1 20); do [ "$(stat -c %i "$name")" != "$inode" ] && break; sleep 0.1; done
  [ "$(stat -c %i "$name")" != "$inode" ] || { shot not-saved; fail "$name written anew by the save" "the file as it was (see $SHOT)"; }
  cmp -s "$E2E_OUT/originals/$name" "$name" ||
    fail "$name saved with the bytes it was opened with" "$(difference "$E2E_OUT/originals/$name" "$name")"
  # Ctrl+w closes the view (nothing was changed, so nothing is asked), all but the first, which
  # is maximized again (a double click on its title bar) so that the next view comes up
  # maximized too.
  [ "$name" != "$1" ] || continue
  e2e_keys ctrl+w
  e2e_double_click $((MX + 200)) $((MY + 19 + 11))
  title=$(e2e_wait_for_main_title "^Tavix - \\[$(sed 's/[.]/\\./g' <<<"$1")\\]\$") ||
    { shot closed; fail "$name's view closed by Ctrl+w and $1's maximized" "the main window titled \"$title\" (see $SHOT)"; }
done
shot all-saved
e2e_quit_tavix

echo "data_faults: passed"
