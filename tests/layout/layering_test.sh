#!/usr/bin/env bash
# Folders under src/ depend downwards only, and plain C++ never includes a qt/ header:
# fails, naming each include that breaks the layering.
set -uo pipefail
src="${1:-$(dirname "$0")/../../src}"
declare -A allowed=(
  [settings]="settings"
  [document]="document settings"
  [language]="language document settings"
  [view]="view language document settings"
  [tools]="tools view language document settings"
  [app]="app tools view language document settings"
)
bad=0
while IFS= read -r -d '' file; do
  rel="${file#"$src"/}"
  folder="${rel%%/*}"
  [ -n "${allowed[$folder]+x}" ] || continue
  case "$rel" in */qt/*) inqt=1 ;; *) inqt=0 ;; esac
  while IFS= read -r target; do
    top="${target%%/*}"
    [ -n "${allowed[$top]+x}" ] || continue
    if [[ " ${allowed[$folder]} " != *" $top "* ]]; then
      echo "$rel includes $target: $folder may not depend on $top"; bad=1
    fi
    if [ "$inqt" = 0 ] && [[ "$target" == */qt/* ]]; then
      echo "$rel includes $target: plain C++ may not include a qt/ header"; bad=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" \( -name "*.h" -o -name "*.cpp" \) -print0)
exit $bad
