#!/usr/bin/env bash
# Ended from outside (SIGTERM from a kill, SIGHUP at logout), the program ends as F3 ends it but
# asks nothing: the settings changed in the run are written, a modified view's file is left as it
# was. A settings file holding a key that is not ASCII keeps its size through a start and F3.
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
passed=0
fail() { echo "end_signals: $*" >&2; exit 1; }
screen_height=1024
export E2E_KEEP_PROFILE=1
export TAVIX_USER_PROFILE="$E2E_OUT/profile.ini"
dir="$E2E_OUT/signals"
rm -rf "$dir" && mkdir -p "$dir"

# Waits up to 5 s for the program to end; sets status to its exit status.
wait_for_end() {
  local i
  for i in $(seq 1 50); do kill -0 "$E2E_TAVIX_PID" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$E2E_TAVIX_PID" 2>/dev/null && return 1
  status=0
  wait "$E2E_TAVIX_PID" || status=$?
}

# Each signal in the middle of a run, and a SIGTERM while F3's "has been modified !" prompt waits.
for signal in TERM HUP prompt; do
  rm -f "$TAVIX_USER_PROFILE"
  e2e_set_setting_int Main_x 100
  e2e_set_setting_int Main_y 200
  e2e_set_setting_int Main_w 700
  e2e_set_setting_int Main_h 500
  cp "$E2E_ROOT/examples/sample.c" "$dir/a.c"
  (cd "$dir" && e2e_start_tavix a.c
   # An edit, so that F3 would ask about it, and a new place for the main window. The view
   # stands at the top left of the main window's client, under the menu bar.
   e2e_place_of "$E2E_WINDOW"
   e2e_click $((X + 150)) $((Y + 120))
   e2e_type x
   xdotool windowmove --sync "$E2E_WINDOW" 300 150 2>/dev/null || true
   sleep 0.5
   read -r fx fy fw fh <<<"$(e2e_frame_geometry)"
   [ "$fx $fy" != "100 $((screen_height - 200 - 500))" ] || fail "the window did not move"
   if [ "$signal" = prompt ]; then
     signal=TERM
     e2e_keys F3
     [ -n "$(xdotool search --all --onlyvisible --pid "$E2E_TAVIX_PID" --name '^Tavix$' 2>/dev/null | grep -v "^$E2E_WINDOW\$")" ] ||
       fail "F3 showed no prompt"
   fi
   kill -"$signal" "$E2E_TAVIX_PID"
   wait_for_end || fail "SIG$signal did not end the program (a prompt may be waiting)"
   [ "$status" = 0 ] || fail "SIG$signal ended the program with status $status"
   expected="$fx $((screen_height - fy - fh)) $fw $fh"
   [ "$(e2e_stored_place)" = "$expected" ] || fail "after SIG$signal the stored place is $(e2e_stored_place), expected $expected"
   cmp -s "$E2E_ROOT/examples/sample.c" a.c || fail "SIG$signal changed a.c")
  passed=$((passed + 1))
done

# A key in UTF-8 and a section of another program's: a start and F3 leave the file's size.
printf '[General]\nCaf\xc3\xa9=1\n\n[Other]\nk%%E9=2\n\n' >"$TAVIX_USER_PROFILE"
e2e_start_tavix
e2e_quit_tavix
size=$(stat -c %s "$TAVIX_USER_PROFILE")
e2e_start_tavix
e2e_quit_tavix
[ "$(stat -c %s "$TAVIX_USER_PROFILE")" = "$size" ] || fail "the settings file went from $size to $(stat -c %s "$TAVIX_USER_PROFILE") bytes"
grep -q "^Caf"$'\xc3\xa9'"=1$" "$TAVIX_USER_PROFILE" || fail "the key Café is gone"
grep -q '^k%E9=2$' "$TAVIX_USER_PROFILE" || fail "the key k%E9 is gone"
passed=$((passed + 1))

echo "end_signals: $passed passed, 0 failed"
