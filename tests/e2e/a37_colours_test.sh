#!/usr/bin/env bash
# The S/370 sample on a real X server: branch mnemonics such as 'BALR' are drawn in brown
# (808000) and comments in dark cyan (008080), both on the white view background.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
e2e_start_tavix "$E2E_ROOT/examples/sample.a37"
shot="$E2E_OUT/a37_colours.png"
e2e_screenshot "$shot"
failed=0
check() {
  local what=$1 colour=$2 least=$3 count
  count=$(e2e_count_colour "$shot" "$colour" 1280x1024+0+0)
  if [ "$count" -ge "$least" ]; then
    echo "ok: $what ($count pixels of $colour)"
  else
    echo "FAILED: $what: $count pixels of $colour, expected at least $least" >&2
    failed=$((failed + 1))
  fi
}
check "branch mnemonics in brown" 808000 40
check "comments in dark cyan" 008080 80
cyan_before=$(e2e_count_colour "$shot" 008080 1280x1024+0+0)
check "record text in blue" 0000ff 200
check "white background" ffffff 20000
# The brown glyphs stand on white: the character cell around the first brown pixel is mostly the
# view's background. (A box around every brown pixel would always hold white from other lines.)
first=$(convert "$shot" -fill black +opaque "#808000" -fill white -opaque "#808000" txt:- 2>/dev/null |
  sed -n 's/^\([0-9]*\),\([0-9]*\):.*#FFFFFF.*/\1 \2/p' | head -n 1)
if [ -n "$first" ]; then
  read -r bx by <<<"$first"
  cell="10x14+$((bx > 2 ? bx - 2 : 0))+$((by > 7 ? by - 7 : 0))"
  white=$(e2e_count_colour "$shot" ffffff "$cell")
  if [ "$white" -ge 40 ]; then
    echo "ok: brown glyphs on white ($white white pixels of 140 in the cell $cell)"
  else
    echo "FAILED: the cell $cell around the first brown glyph has $white white pixels, expected at least 40" >&2
    failed=$((failed + 1))
  fi
else
  echo "FAILED: no brown pixel to look around" >&2
  failed=$((failed + 1))
fi
# Options > Statement No.: the frame's title bar shows the position '00001:001', its column
# part in the locate colour (green) on white; nothing else on the screen is green.
e2e_keys alt+o
e2e_keys s
sleep 0.5
shot="$E2E_OUT/a37_position.png"
e2e_screenshot "$shot"
check "title-bar position column in green" 00ff00 8
check "title-bar position record in dark cyan" 008080 $((cyan_before + 10))
[ "$failed" = 0 ] || exit 1
echo "a37_colours: passed"
