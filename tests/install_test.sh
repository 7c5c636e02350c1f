#!/usr/bin/env bash
# Installs a built tree into a temporary prefix and checks what a desktop and
# man find there: install_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "install_test: $*" >&2
  exit 1
}

log=$(cmake --install "$build" --prefix "$prefix" 2>&1) || fail "cmake --install: $log"

for file in bin/zynt bin/zynt-run share/applications/zynt.desktop \
  share/mime/packages/zynt.xml share/icons/hicolor/scalable/apps/zynt.svg \
  share/man/man1/zynt.1 share/man/man1/zynt-run.1; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done
# The programs and the man pages carry the version of the newest changelog entry.
version=$(dpkg-parsechangelog -l "$(dirname "$0")/../debian/changelog" -S Version)
for program in zynt zynt-run; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program cannot be run"
  [ "$("$prefix/bin/$program" --version)" = "$program (ZYNT) $version" ] ||
    fail "$program --version is not $version"
  grep -q "^\.TH .* \"ZYNT $version\" " "$prefix/share/man/man1/$program.1" ||
    fail "man $program does not say $version"
done

# The desktop entry opens a file given to it, for the type of program files.
entry=$prefix/share/applications/zynt.desktop
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the entry"
grep -qx 'Exec=zynt %f' "$entry" || fail "the entry does not pass a file"
grep -qx 'MimeType=text/x-zynt-program;' "$entry" || fail "the entry names no program type"

# shared-mime-info reads the type: the cache built at install maps *.zy to it,
# and the desktop cache offers ZYNT for it.
grep -qx '50:text/x-zynt-program:\*\.zy' "$prefix/share/mime/globs2" ||
  fail "the MIME cache does not know *.zy"
grep -q '^text/x-zynt-program=zynt.desktop;' "$prefix/share/applications/mimeinfo.cache" ||
  fail "the desktop cache does not offer ZYNT for program files"

# man finds both pages under the prefix and formats them without a warning.
for page in zynt zynt-run; do
  [ "$(MANPATH="$prefix/share/man" man -w "$page")" = "$prefix/share/man/man1/$page.1" ] ||
    fail "man does not find $page"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/$page.1" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $page: $warnings"
done
echo "install_test: all in place under a temporary prefix"
