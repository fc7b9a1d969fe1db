#!/bin/bash
# Runs one fuzz target for a number of seconds on its seed corpus and the corpus it grew before:
#   run_fuzzer.sh <folder of seed corpora> <target> <seconds>
# The log stays beside the target; a finding is written there too and fails the run with the
# end of the log. On success the last coverage line and the run count are printed.
set -u
seeds=$1
target=$2
seconds=$3
name=$(basename "$target")
build=$(cd "$(dirname "$target")" && pwd)
seed=$seeds/${name%_fuzzer}
grown=$build/corpus-$name
log=$build/$name.log
mkdir -p "$grown"
dirs=("$grown")
[ -d "$seed" ] && dirs+=("$seed")
# The structure recorder starts from the sample files of every language as they are shipped.
[ "$name" = structure_fuzzer ] && dirs+=("$seeds/../../../examples")
if ! "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/$name-" "${dirs[@]}" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "$name found a fault (log: $log)"
  exit 1
fi
echo "$name ($seconds s): $(grep 'cov:' "$log" | tail -n 1)"
