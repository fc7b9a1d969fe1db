#!/usr/bin/env bash
# The tool bar window on a real X server: on at start, it appears at the first paint as one row
# of buttons; a click on its Tile button lays the view over the whole main client. The
# screenshots are kept as test output.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
e2e_profile_with_tool_bar
e2e_start_tavix "$E2E_ROOT/examples/sample.c"

fail() { echo "tool_bar: $*" >&2; exit 1; }

bar=
for i in $(seq 1 50); do
  bar=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix Tool bar$' 2>/dev/null | head -n 1 || true)
  [ -n "$bar" ] && break
  sleep 0.1
done
[ -n "$bar" ] || fail "the tool bar window did not appear"
e2e_place_of "$bar"
BX=$X; BY=$Y; BW=$W; BH=$H
# The default saved size, 400 x 74, gives a row of 18 buttons of 74 - 30 - 2 pixels.
side=42
[ "$BW" -eq $((18 * side)) ] && [ "$BH" -eq "$side" ] || fail "tool bar window ${BW}x${BH}, not $((18 * side))x$side"

main=$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' | head -n 1)
e2e_place_of "$main"
WIDTH=$W; HEIGHT=$H
e2e_screenshot "$E2E_OUT/tool_bar.png"

# Before: a new view, 500 x 300 at the top left of the client, leaves the client's lower part
# empty. After Tile the view covers the whole client and its records (blue) reach down there.
low="$((WIDTH / 2))x$((HEIGHT - 390))+$((X + 10))+$((Y + 350))"
before=$(e2e_count_colour "$E2E_OUT/tool_bar.png" 0000ff "$low")
[ "$before" -eq 0 ] || fail "record text in the client's lower part before Tile ($before blue pixels)"

# The Tile button is the sixth of the row.
xdotool mousemove --sync $((BX + 5 * side + side / 2)) $((BY + side / 2))
xdotool click 1
sleep 0.7
e2e_screenshot "$E2E_OUT/tool_bar_tile.png"
after=$(e2e_count_colour "$E2E_OUT/tool_bar_tile.png" 0000ff "$low")
[ "$after" -gt 20 ] || fail "Tile on the tool bar did not spread the view over the client ($after blue pixels)"

# The Menu layout: after a restart with "Tool_menu" on, the pictures stand in a strip under the
# action bar (their dark blue, which neither the action bar nor a view's title bar has).
top="$((WIDTH - 20))x100+$((X + 10))+$Y"
without=$(e2e_count_colour "$E2E_OUT/tool_bar.png" 000080 "$top")
e2e_quit_tavix
sed -i 's/^Tool_menu=.*/Tool_menu=@ByteArray(\\x1\\0)/' "$TAVIX_USER_PROFILE"
e2e_start_tavix "$E2E_ROOT/examples/sample.c"
e2e_screenshot "$E2E_OUT/tool_menu.png"
with=$(e2e_count_colour "$E2E_OUT/tool_menu.png" 000080 "$top")
[ "$with" -gt $((without + 100)) ] || fail "no tool menu under the action bar ($with dark blue pixels, $without without)"
echo "tool_bar: 2 passed, 0 failed"
