#!/usr/bin/env bash
# The program starts on a real X server with a file from the command line and shows it.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
e2e_start_tavix "$E2E_ROOT/examples/sample.c"
e2e_screenshot "$E2E_OUT/startup.png"
# The view shows its records: the white client holds text in the record colour (blue); keywords
# and comments take colours of their own.
blue=$(e2e_count_colour "$E2E_OUT/startup.png" 0000ff 1280x1024+0+0)
[ "$blue" -gt 60 ] || { echo "no record text on the screen ($blue blue pixels)" >&2; exit 1; }
# F3 ends the program and writes the settings.
e2e_keys F3
for i in $(seq 1 50); do kill -0 "$E2E_TAVIX_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$E2E_TAVIX_PID" 2>/dev/null; then echo "F3 did not end the program" >&2; exit 1; fi
grep -q "Main_w" "$TAVIX_USER_PROFILE" || { echo "settings were not written at exit" >&2; exit 1; }
echo "startup: 1 passed, 0 failed"
