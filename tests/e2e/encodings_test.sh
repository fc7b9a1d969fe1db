#!/usr/bin/env bash
# Text in the encoding it was written in, checked with real keys on a real X server: a UTF-8 C
# file with accented, Greek and Japanese comments opens as UTF-8 (Options > Encoding shows it, and
# a copy of two of its lines gives the same text on the clipboard), saves unchanged byte for byte,
# and characters typed after a character of several bytes or a wide one are written as their UTF-8
# bytes; a file of code page 437 bytes still opens as code page 437, coloured, copies as its
# glyphs, saves unchanged byte for byte and takes a typed é as its one byte. Each step keeps
# screenshots (NN-name.png in the output folder) and stops with "step N (what): expected X, saw Y".
source "$(dirname "$0")/e2e_lib.sh"
source "$(dirname "$0")/e2e_steps.sh"
walk_folder encodings
DATA="$E2E_ROOT/tests/data/encoding"
cp "$DATA/utf8_comments.c" "$DATA/cp437_comments.c" "$FILES/"
cd "$FILES"
e2e_skip_unless_tools xclip
e2e_start_display

bytes() { od -An -c "$@" | tr -s ' \n' ' '; }


# Opens Options > Encoding and passes when the item checked is NAME: the three items stand one
# under the other, each with its mark (a dot on the item chosen) left of its text; a mark is ink
# that differs from its row's own background, whichever row is highlighted.
expect_encoding_checked() {
  local name=$1 row item n checked=
  e2e_keys alt+o
  e2e_keys e
  sleep 0.3
  shot encoding-menu
  row=0
  for item in "Code page 437" "UTF-8" "Latin-1"; do
    background=$(e2e_pixel "$SHOT" $((MX + 357)) $((MY + 161 + 22 * row)))
    n=$(convert "$SHOT" -crop "14x14+$((MX + 363))+$((MY + 154 + 22 * row))" +repage \( -size 14x14 "xc:#$background" \) \
      -compose Difference -composite -colorspace Gray -threshold 20% -format '%[fx:int(mean*w*h+0.5)]' info:)
    [ "$n" -gt 10 ] && checked+="${checked:+ and }$item"
    row=$((row + 1))
  done
  e2e_keys Escape Escape Escape
  [ "$checked" = "$name" ] || fail "Options > Encoding showing $name checked" "${checked:-no item} checked (see $SHOT)"
}
# Counts the pixels of about colour RRGGBB in area WxH+X+Y of the last screenshot: the glyphs'
# edges are smoothed, so few have the colour exactly.
near() {
  convert "$SHOT" -crop "$2" +repage -fuzz 20% -fill black +opaque "#$1" -fill white -opaque "#$1" \
    -format '%[fx:int(mean*w*h+0.5)]' info:
}
# Copies the select area with Ctrl+Insert; passes when the clipboard holds WANT (printf's escapes).
expect_copied() {
  e2e_keys ctrl+Insert
  local seen want
  seen=$(xclip -o -selection clipboard | bytes)
  want=$(printf "$1" | bytes)
  [ "$seen" = "$want" ] || fail "the clipboard holding \"$want\"" "\"$seen\""
}
# Saves the active view under its own name (Ctrl+Shift+S, Enter), waits until FILE is written anew
# and passes when it holds the bytes of EXPECTED.
save_and_expect() {
  local file=$1 expected=$2 why=$3 inode i dialog
  inode=$(stat -c %i "$file")
  e2e_keys ctrl+shift+s
  dialog=$(e2e_wait_for_title "^Save file in - $FILES_RE\$") || { shot no-save; fail "the Save File dialog" "none (see $SHOT)"; }
  e2e_keys_to "$dialog" Return
  e2e_wait_for_no_title '^Save file in' || fail "Save to close the dialog" "it open"
  for i in $(seq 1 20); do [ "$(stat -c %i "$file")" != "$inode" ] && break; sleep 0.1; done
  [ "$(stat -c %i "$file")" != "$inode" ] || { shot not-saved; fail "$file written anew by the save" "the file as it was (see $SHOT)"; }
  cmp -s "$expected" "$file" ||
    fail "$file saved as $expected ($why): $(bytes "$expected")" "$(cmp "$expected" "$file" 2>&1 | head -1): $(bytes "$file")"
}

# ---------------------------------------------------------------------------------------------
step 1 "a UTF-8 file opens as UTF-8: the Encoding menu says so, and a copy gives the same text"
start_maximized utf8_comments.c
shot opened
expect_encoding_checked UTF-8
# Records 4 and 5, '  /* Ελληνικά */' and '  return 0; /* 日本語 */': a click on column 1 of record 4,
# Shift+Down, then Shift+Right onto the last of record 5's 21 characters (its Japanese ones
# take two columns each); an area that ends a record takes its line end along.
e2e_click "$(cell_x 1)" "$(row_y 4)"
e2e_keys shift+Down
xdotool key --delay 20 $(printf 'shift+Right %.0s' $(seq 20))
sleep 0.3
shot selected
expect_copied '  /* Ελληνικά */\r\n  return 0; /* 日本語 */\r\n'

# ---------------------------------------------------------------------------------------------
step 2 "the UTF-8 file saved unchanged is byte-identical"
save_and_expect utf8_comments.c "$DATA/utf8_comments.c" "unchanged"

# ---------------------------------------------------------------------------------------------
step 3 "characters typed into the UTF-8 file are written as their UTF-8 bytes, where the cursor shows"
# Records 7 to 9 are '/*é*/Z', '/*e*/Z' and '/*日*/Z': ü is typed after the é (column 4), é before
# the e (column 3) and é after the wide 日 (column 5, since 日 takes columns 3 and 4).
e2e_click "$(cell_x 4)" "$(row_y 7)"
e2e_type ü
e2e_click "$(cell_x 3)" "$(row_y 8)"
e2e_type é
e2e_click "$(cell_x 5)" "$(row_y 9)"
e2e_type é
shot typed
awk 'NR == 7 { $0 = "/*\303\251\303\274*/Z" } NR == 8 { $0 = "/*\303\251e*/Z" } NR == 9 { $0 = "/*\346\227\245\303\251*/Z" }
     { print }' "$DATA/utf8_comments.c" >"$E2E_OUT/expected-utf8_comments.c"
save_and_expect utf8_comments.c "$E2E_OUT/expected-utf8_comments.c" "ü and é in records 7 to 9"
e2e_quit_tavix

# ---------------------------------------------------------------------------------------------
step 4 "a code page 437 file opens as code page 437, coloured, and saves unchanged byte for byte"
# 'int x; /* \x82\x81 \xe0\xe1 */' (é ü α ß in code page 437), then 'int y;', each ended by CR LF.
start_maximized cp437_comments.c
shot opened
# The type word 'int' (columns 1 to 3) in its dark green and the comment (columns 8 to 18) in
# dark cyan, each colour only there.
word="24x14+$TX+$TY" comment="88x14+$((TX + 8 * 7))+$TY"
seen="$(near 008000 "$word") $(near 008080 "$word") $(near 008000 "$comment") $(near 008080 "$comment")"
read -r green_word cyan_word green_comment cyan_comment <<<"$seen"
[ "$green_word" -ge 15 ] && [ "$cyan_word" -eq 0 ] && [ "$green_comment" -eq 0 ] && [ "$cyan_comment" -ge 40 ] ||
  fail "'int' in dark green and the comment in dark cyan in record 1" \
    "'int' with $green_word green and $cyan_word cyan pixels, the comment with $green_comment and $cyan_comment (see $SHOT)"
expect_encoding_checked "Code page 437"
save_and_expect cp437_comments.c "$DATA/cp437_comments.c" "unchanged"

# ---------------------------------------------------------------------------------------------
step 5 "the code page 437 file copies as its glyphs and takes a typed é as its one byte"
# Record 1 whole: its 18 characters from column 1.
e2e_click "$(cell_x 1)" "$(row_y 1)"
xdotool key --delay 20 $(printf 'shift+Right %.0s' $(seq 17))
sleep 0.3
expect_copied 'int x; /* éü αß */\r\n'
# é typed in front of the comment's first glyph (column 11).
e2e_click "$(cell_x 11)" "$(row_y 1)"
e2e_type é
shot typed
printf 'int x; /* \202\202\201 \340\341 */\r\nint y;\r\n' >"$E2E_OUT/expected-cp437_comments.c"
save_and_expect cp437_comments.c "$E2E_OUT/expected-cp437_comments.c" "é as the byte 0x82 at column 11 of record 1"
e2e_quit_tavix

echo "encodings: passed"
