#!/usr/bin/env bash
# The program built with AddressSanitizer and UndefinedBehaviorSanitizer (make gui-asan builds it)
# runs on a real X server, opens a file, ends with F3 and exits 0: a finding in our code, or a
# leak in a system library left unsuppressed, would make every sanitized run exit 1.
# Use: sanitized_exit.sh SANITIZED_TAVIX OUTPUT_FOLDER  (the sanitizer options come from the caller)
source "$(dirname "$0")/e2e_lib.sh"
e2e_start_display
work="$E2E_OUT/sanitized"
rm -rf "$work" && mkdir -p "$work"
cp "$E2E_ROOT/examples/sample.c" "$work/"
cd "$work"
e2e_start_tavix sample.c
e2e_keys F3
status=0
for i in $(seq 1 100); do
  kill -0 "$E2E_TAVIX_PID" 2>/dev/null || break
  sleep 0.1
done
wait "$E2E_TAVIX_PID" || status=$?
if [ "$status" -ne 0 ]; then
  echo "sanitized run: tavix exited $status" >&2
  grep -E 'ERROR|SUMMARY|runtime error' -A12 "$E2E_OUT/tavix.log" | head -40 >&2
  exit 1
fi
echo "sanitized run: exited 0"
