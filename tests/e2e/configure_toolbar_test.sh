#!/usr/bin/env bash
# A user's round on a real X server: F2 opens the configure window, whose Colour page makes the
# Text colour red and repaints the view at once; a click on the tool bar window's Tile button
# tiles two views side by side; after a restart with the Menu layout the pictures stand in a
# strip under the action bar (and the view keeps its red text); F1 opens the help window with its
# title picture. A screenshot of each step is kept as test output.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
e2e_profile_with_tool_bar
e2e_start_tavix "$E2E_ROOT/examples/sample.c"
command -v python3 >/dev/null || { echo "e2e: python3 is missing" >&2; exit 1; }

failed=0
fail() { echo "FAILED: $*" >&2; failed=$((failed + 1)); }
ok() { echo "ok: $*"; }
shot() { e2e_screenshot "$E2E_OUT/configure_toolbar_$1.png"; echo "$E2E_OUT/configure_toolbar_$1.png"; }

e2e_place_of "$E2E_WINDOW"
MX=$X; MY=$Y; MW=$W; MH=$H
# The first view, 500 x 300 at the top left of the client: its text in the Text colour (blue
# until changed) and never red.
view="460x250+$((MX + 10))+$((MY + 40))"
before=$(shot start)
blue_before=$(e2e_count_colour "$before" 0000ff "$view")
red_before=$(e2e_count_colour "$before" ff0000 "$view")
[ "$blue_before" -gt 100 ] && [ "$red_before" -eq 0 ] ||
  fail "the view does not show its text in blue ($blue_before blue, $red_before red pixels)"

# --- F2: the configure window, Colour page first.
e2e_keys F2
cfg=$(e2e_wait_for_title '^Tavix - Configure$' || true)
if [ -z "$cfg" ]; then
  fail "F2 did not open \"Tavix - Configure\""
else
  ok "F2 opened \"Tavix - Configure\""
  e2e_place_of "$cfg"
  CX=$X; CY=$Y
  shot configure >/dev/null
  # Text is the chosen item already; in the colour names (first row BLUE, 48 pixels below the
  # page's top and 384 right of its left edge), ten rows down is RED. Then the Enter button.
  xdotool mousemove --sync $((CX + 384)) $((CY + 48)) click 1
  sleep 0.2
  xdotool key --clearmodifiers $(printf 'Down %.0s' $(seq 10))
  sleep 0.2
  xdotool mousemove --sync $((CX + 60)) $((CY + 327)) click 1
  sleep 0.7
  after=$(shot colour_entered)
  # Only the part of the view the configure window leaves uncovered: its top rows.
  top="460x$((CY - MY - 45))+$((MX + 10))+$((MY + 40))"
  was=$(e2e_count_colour "$before" 0000ff "$top")
  red=$(e2e_count_colour "$after" ff0000 "$top")
  blue=$(e2e_count_colour "$after" 0000ff "$top")
  # The glyphs are smoothed, so the pure colour covers a part of them only: a few dozen pixels.
  if [ "$was" -ge 10 ] && [ "$red" -ge 10 ] && [ "$blue" -eq 0 ]; then
    ok "Enter on Text, RED repainted the view's text red ($red red pixels)"
  else
    fail "after Text, RED and Enter the view shows $red red and $blue blue pixels in $top ($was blue before; see $after)"
  fi
  # The settings file is written once, when the program ends: the colour is looked for there below.
  colour_chosen=1
  # Cancel closes the whole window.
  xdotool mousemove --sync $((CX + 145)) $((CY + 327)) click 1
  sleep 0.5
  [ -z "$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix - Configure$' 2>/dev/null || true)" ] ||
    fail "Cancel left the configure window open"
fi

# --- The tool bar window: one row of 18 buttons; the saved default size, 400 x 74, gives
# buttons of 74 - 30 - 2 pixels.
bar=$(e2e_wait_for_title '^Tavix Tool bar$' || true)
side=42
if [ -z "$bar" ]; then
  fail "the tool bar window \"Tavix Tool bar\" did not appear"
else
  e2e_place_of "$bar"
  BX=$X; BY=$Y
  [ "$W" -eq $((18 * side)) ] && [ "$H" -eq "$side" ] && ok "tool bar window ${W}x$H" ||
    fail "tool bar window ${W}x$H, not $((18 * side))x$side"

  # A second view, dropped from another X client as a file manager would (the drag source of
  # the tile test).
  sed -n "/<<'PYTHON'\$/,/^PYTHON\$/p" "$(dirname "$0")/tile_test.sh" | sed '1d;$d' >"$E2E_OUT/xdnd_drop.py"
  python3 "$E2E_OUT/xdnd_drop.py" "$E2E_WINDOW" $((MX + MW / 2)) $((MY + MH / 2)) "$E2E_ROOT/examples/sample.pas"
  sleep 1
  # Below the first view's rows, where new views do not reach, both columns are empty before
  # Tile and show their view's text after it (scroll bars and frame edges left out).
  low() { echo "$((MW / 2 - 60))x$((MH - 400))+$((MX + $1 * MW / 2 + 20))+$((MY + 360))"; }
  untiled=$(shot two_views)
  tiled_text() {  # shot column -> the non-white pixels of the column's low part
    echo $(((MW / 2 - 60) * (MH - 400) - $(e2e_count_colour "$1" ffffff "$(low "$2")")))
  }
  for column in 0 1; do
    n=$(tiled_text "$untiled" "$column")
    [ "$n" -eq 0 ] || fail "column $column has $n non-white pixels low in the client before Tile (see $untiled)"
  done
  # The Tile button is the sixth of the row.
  xdotool mousemove --sync $((BX + 5 * side + side / 2)) $((BY + side / 2)) click 1
  sleep 0.7
  tiled=$(shot tiled)
  for column in 0 1; do
    n=$(tiled_text "$tiled" "$column")
    if [ "$n" -gt 50 ]; then
      ok "after Tile column $column shows a view's text ($n pixels)"
    else
      fail "after Tile column $column shows no view's text ($n non-white pixels; see $tiled)"
    fi
  done
  n=$(e2e_count_colour "$tiled" ff0000 "$(low 1)")
  [ "$n" -gt 20 ] || fail "the second view's text is not in the chosen red ($n red pixels; see $tiled)"
fi

# --- The Menu layout: after a restart with "Tool_menu" on, the pictures stand in a strip under
# the action bar (their dark blue, which neither the action bar nor a view's title bar has).
strip="$((MW - 20))x100+$((MX + 10))+$MY"
without=$(e2e_count_colour "$before" 000080 "$strip")
e2e_quit_tavix
if [ -n "${colour_chosen:-}" ]; then
  [ "$(e2e_setting_int Text_colour)" = 2 ] || fail "Text_colour in the profile written at the end is not RED's index 2"
fi
sed -i 's/^Tool_menu=.*/Tool_menu=@ByteArray(\\x1\\0)/' "$TAVIX_USER_PROFILE"
e2e_start_tavix "$E2E_ROOT/examples/sample.c"
menu=$(shot tool_menu)
with=$(e2e_count_colour "$menu" 000080 "$strip")
if [ "$with" -gt $((without + 100)) ]; then
  ok "the Menu layout shows the tool menu under the action bar"
else
  fail "no tool menu under the action bar ($with dark blue pixels, $without without; see $menu)"
fi
[ -z "$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix Tool bar$' 2>/dev/null || true)" ] ||
  fail "the Menu layout still shows the tool bar window"
# The view's rows below the strip (the strip's pictures have red of their own).
n=$(e2e_count_colour "$menu" ff0000 "460x200+$((MX + 10))+$((MY + 90))")
[ "$n" -gt 50 ] || fail "after the restart the view's text is not red ($n red pixels; see $menu)"

# --- F1: the help window in the client, with the title picture on its pale yellow.
e2e_place_of "$E2E_WINDOW"
client="${W}x$((H - 30))+$X+$((Y + 30))"
yellow_before=$(e2e_count_colour "$menu" ffff80 "$client")
e2e_keys F1
sleep 0.7
help=$(shot help)
yellow=$(e2e_count_colour "$help" ffff80 "$client")
if [ "$yellow" -gt $((yellow_before + 3000)) ]; then
  ok "F1 showed the help window's title picture"
else
  fail "F1 showed no help title picture ($yellow pale yellow pixels, $yellow_before before; see $help)"
fi

[ "$failed" -eq 0 ] || exit 1
echo "configure_toolbar: passed"
