#!/usr/bin/env bash
# What a packager and a terminal user meet: --help and --version answer with no display; `make
# install` puts the manual page and the MIME definition in place, and the definition types
# assembler and PL/S sources (but leaves audio playlists audio); the Debian package passes
# lintian with no error; `make uninstall` after `make package` removes the files of the install,
# as the install listed them.
source "$(dirname "$0")/e2e_lib.sh"
passed=0
fail() { echo "package: $*" >&2; exit 1; }
build_dir=$(cd "$(dirname "$TAVIX_BIN")" && pwd)

# No display at all: Qt must never be started for these.
for word in --version --help; do
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$TAVIX_BIN" "$word" 2>"$E2E_OUT/$word.err") ||
    fail "tavix $word exited $? with no display: $(cat "$E2E_OUT/$word.err")"
  case "$word" in
    --version) [ "$out" = "Tavix 2.2" ] || fail "tavix --version printed '$out'" ;;
    --help) grep -q '^Usage: tavix \[FILE\] \[/p \[PROFILE\]\]$' <<<"$out" || fail "tavix --help printed no usage line: $out" ;;
  esac
done
passed=$((passed + 1))

dest="$E2E_OUT/package-root"
rm -rf "$dest"
make -s -C "$E2E_ROOT" install-built BUILD="$build_dir" DESTDIR="$dest" PREFIX=/usr/local >"$E2E_OUT/package-install.log" ||
  fail "make install-built failed: $(tail -5 "$E2E_OUT/package-install.log")"
root="$dest/usr/local"
for f in share/man/man1/tavix.1.gz share/mime/packages/tavix.xml share/doc/tavix/copyright share/doc/tavix/changelog.gz; do
  [ -s "$root/$f" ] || fail "$f was not installed"
done
zcat "$root/share/man/man1/tavix.1.gz" | grep -q '^\.TH TAVIX 1' || fail "the manual page has no title line"
passed=$((passed + 1))

if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  mime="$E2E_OUT/package-mime"
  rm -rf "$mime" && mkdir -p "$mime/mime/packages"
  cp "$root/share/mime/packages/tavix.xml" "$mime/mime/packages/"
  update-mime-database "$mime/mime" || fail "update-mime-database rejects tavix.xml"
  samples="$E2E_OUT/package-samples"
  rm -rf "$samples" && mkdir -p "$samples"
  printf 'MAIN  PROC OPTIONS(ID);\n' >"$samples/prog.pls"
  printf '[playlist]\nFile1=song.ogg\n' >"$samples/list.pls"
  printf 'start: mov eax, 1\n' >"$samples/boot.asm"
  type_of() { XDG_DATA_HOME="$mime" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" | sed -n 's/.*content-type: //p'; }
  [ "$(type_of "$samples/prog.pls")" = text/x-pls ] || fail "a PL/S source is typed $(type_of "$samples/prog.pls")"
  [ "$(type_of "$samples/list.pls")" = audio/x-scpls ] || fail "a playlist is typed $(type_of "$samples/list.pls")"
  [ "$(type_of "$samples/boot.asm")" = text/x-asm ] || fail "an assembler source is typed $(type_of "$samples/boot.asm")"
  for t in text/x-pls text/x-asm; do
    grep -q "$t;" "$root/share/applications/tavix.desktop" || fail "the desktop entry does not offer $t"
  done
  passed=$((passed + 1))
else
  fail "update-mime-database or gio is missing (make deps installs them)"
fi

# The package is made in the build folder, as `make package` makes it.
(cd "$build_dir" && cpack -G DEB >"$E2E_OUT/cpack.log" 2>&1) || fail "cpack failed: $(tail -5 "$E2E_OUT/cpack.log")"
deb=$(ls "$build_dir"/tavix_*.deb | head -1)
command -v lintian >/dev/null || fail "lintian is missing (make deps installs it)"
lintian "$deb" >"$E2E_OUT/lintian.log" 2>&1 || true
if grep -q '^E: ' "$E2E_OUT/lintian.log"; then fail "lintian reports errors: $(grep '^E: ' "$E2E_OUT/lintian.log")"; fi
passed=$((passed + 1))

make -s -C "$E2E_ROOT" uninstall BUILD="$build_dir" DESTDIR="$dest" PREFIX=/usr/local >"$E2E_OUT/package-uninstall.log" ||
  fail "make uninstall failed: $(tail -5 "$E2E_OUT/package-uninstall.log")"
left=$(find "$dest" -type f | sed "s#^$dest##")
[ -z "$left" ] || fail "make uninstall after the package left: $left"
passed=$((passed + 1))

echo "package: $passed passed, 0 failed"
