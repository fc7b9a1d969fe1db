#!/usr/bin/env bash
# `cmake --install` into a scratch DESTDIR puts the program, its help document, the exit module's
# header, a valid desktop entry and the icons in their places; the installed program runs from
# another folder, opens a file and finds its installed help document.
source "$(dirname "$0")/e2e_lib.sh"
passed=0
fail() { echo "install: $*" >&2; exit 1; }
build_dir=$(cd "$(dirname "$TAVIX_BIN")" && pwd)
dest="$E2E_OUT/install-root"
prefix=/usr/local
rm -rf "$dest"
# cmake --install rewrites the build folder's manifest: keep the one of a real install for
# `make uninstall`.
manifest="$build_dir/install_manifest.txt"
[ -f "$manifest" ] && cp "$manifest" "$E2E_OUT/manifest.kept"
DESTDIR="$dest" cmake --install "$build_dir" --prefix "$prefix" >"$E2E_OUT/install.log" || fail "cmake --install failed"
grep -qx "$prefix/bin/tavix" "$manifest" || fail "the install manifest does not list bin/tavix"
if [ -f "$E2E_OUT/manifest.kept" ]; then mv "$E2E_OUT/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
root="$dest$prefix"
for f in bin/tavix share/tavix/Tavix.HLP include/tavix/exit_module.h share/applications/tavix.desktop \
         share/icons/hicolor/scalable/apps/tavix.svg share/icons/hicolor/48x48/apps/tavix.png; do
  [ -s "$root/$f" ] || fail "$f was not installed"
done
[ -x "$root/bin/tavix" ] || fail "bin/tavix is not executable"
[ "$(identify -format '%wx%h' "$root/share/icons/hicolor/48x48/apps/tavix.png")" = 48x48 ] || fail "the 48 px icon is not 48x48"
passed=$((passed + 1))

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$root/share/applications/tavix.desktop" || fail "desktop-file-validate rejects tavix.desktop"
  passed=$((passed + 1))
else
  fail "desktop-file-validate is missing (make deps installs it)"
fi

# The installed program, started from a folder of its own with no HELP path, opens a file and
# shows its help document through Help > Extended; without the installed document it reports it
# missing.
e2e_start_display
unset HELP TAVIX_HELP_NO_BUILTIN
TAVIX_BIN="$root/bin/tavix"
work="$E2E_OUT/install-work"
rm -rf "$work" && mkdir -p "$work"
cp "$E2E_ROOT/examples/sample.c" "$work/main.c"
cd "$work"
e2e_start_tavix main.c
e2e_screenshot "$E2E_OUT/install.png"
blue=$(e2e_count_colour "$E2E_OUT/install.png" 0000ff 1280x1024+0+0)
[ "$blue" -gt 60 ] || fail "the installed program shows no records of main.c ($blue blue pixels)"
extended_help() { e2e_keys alt+h; xdotool key e; sleep 0.5; }
extended_help
[ -n "$(e2e_wait_for_title '^Tavix Help$' 3 || true)" ] || fail "Extended help in the installed program showed no help window"
[ -z "$(e2e_wait_for_title '^Error Msg$' 3 || true)" ] || fail "Extended help in the installed program reported the document missing"
e2e_kill_tavix
passed=$((passed + 1))

mv "$root/share/tavix/Tavix.HLP" "$root/share/tavix/Tavix.HLP.away"
e2e_start_tavix main.c
extended_help
[ -n "$(e2e_wait_for_title '^Error Msg$' 3 || true)" ] || fail "Extended help without the installed document reported nothing"
e2e_kill_tavix
passed=$((passed + 1))

echo "install: $passed passed, 0 failed"
