#!/usr/bin/env bash
# Builds the Debian packages, runs lintian on them, installs them into this
# machine, checks what a lab and a grading server rely on, then purges them
# and everything their installation pulled in. Needs root.
#   scripts/package-check.sh [OUT_DIR]   (default: build-deb)
# Ends with "package check: N passed, M failed"; any failure gives a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=${1:-build-deb}
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8

if [ "$(id -u)" -ne 0 ]; then
  echo "package check: run it as root, it installs and purges packages" >&2
  exit 1
fi
for package in zynt zynt-run; do
  if dpkg-query -W -f='${db:Status-Abbrev}' "$package" 2>/dev/null | grep -q '^[a-z]i'; then
    echo "package check: $package is installed already; purge it first" >&2
    exit 1
  fi
done

work=$(mktemp -d)
check_dir=$work check_title="package check"
# shellcheck source=scripts/checks.sh
source scripts/checks.sh
installed_before=$work/installed-before
dpkg-query -W -f='${Package}:${Architecture}\n' | sort >"$installed_before"

# Whatever happens, the machine ends with what it had: the two packages and
# everything their installation added are purged.
newly_installed() {
  dpkg-query -W -f='${Package}:${Architecture}\n' | sort | comm -13 "$installed_before" -
}
restore() {
  local added
  added=$(newly_installed)
  [ -z "$added" ] || apt-get purge -y -q $added >"$work/purge.log" 2>&1 || cat "$work/purge.log"
  rm -rf "$work"
}
trap restore EXIT

# --- Building ---

quietly() {  # COMMAND...: its log is shown only when it fails
  "$@" >"$work/quiet.log" 2>&1 || { cat "$work/quiet.log"; return 1; }
}
start=$SECONDS
must "building the packages" quietly env DEB_BUILD_OPTIONS=nocheck bash scripts/package.sh "$out"
echo "      in $((SECONDS - start)) s"
out=$(cd "$out" && pwd)
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
run_deb=$out/zynt-run_${version}_$arch.deb
gui_deb=$out/zynt_${version}_$arch.deb

lintian_is_clean() {  # lintian's tags; errors and warnings fail
  lintian --no-cfg "$run_deb" "$gui_deb" | tee "$work/lintian.out"
  ! grep -q '^[EW]: ' "$work/lintian.out"
}
check "lintian: no errors, no warnings" lintian_is_clean

# --- A grading server: zynt-run alone needs no Qt and no X ---

needs_no_qt() {
  local deps
  deps=$(dpkg-deb -f "$run_deb" Depends | tr -d ' ' | tr ',|' '\n\n' | sed 's/(.*//')
  echo "Depends: $(dpkg-deb -f "$run_deb" Depends)"
  ! apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
    --no-replaces --no-enhances $deps | grep -E '^ *(Depends: )?(libqt6|libx11|libxcb|qt6-)'
}
check "zynt-run depends on no Qt or X library, however deep" needs_no_qt

simulated_alone_pulls_no_qt() {
  apt-get install --simulate "$run_deb" >"$work/simulate.out" 2>&1 || { cat "$work/simulate.out"; return 1; }
  grep '^Inst ' "$work/simulate.out"
  ! grep -E '^Inst (libqt6|qt6-)' "$work/simulate.out"
}
check "installing zynt-run alone pulls in no libqt6 package" simulated_alone_pulls_no_qt

# --- Installed into the machine ---

must "apt-get install of both packages" quietly apt-get install -y -q "$run_deb" "$gui_deb"

versions_agree() {
  local got
  got=$(/usr/bin/zynt-run --version)
  [ "$got" = "zynt-run (ZYNT) $version" ] || { echo "zynt-run --version: $got"; return 1; }
  got=$(dpkg-query -W -f='${Version}\n' zynt-run zynt | sort -u)
  [ "$got" = "$version" ] || { echo "installed packages: $got"; return 1; }
  for page in zynt zynt-run; do
    zcat "/usr/share/man/man1/$page.1.gz" | grep -q "^\\.TH .* \"ZYNT $version\" " ||
      { echo "man $page does not say $version"; return 1; }
  done
}
check "zynt-run --version, the packages and the man pages say $version" versions_agree

grades_the_worked_example() {
  local status=0
  cp -r "$root/examples/grading" "$work/grading"
  (cd "$work/grading" && /usr/bin/zynt-run --cases cases.txt --reference reference.zy \
    student_right.zy student_wrong.zy student_deadlock.zy) >"$work/report.txt" || status=$?
  [ "$status" = 5 ] || { echo "exit status $status, not 5"; return 1; }
  diff "$root/examples/grading/report.txt" "$work/report.txt"
}
check "zynt-run grades examples/grading as report.txt shows" grades_the_worked_example

help_runs() {
  QT_QPA_PLATFORM=offscreen /usr/bin/zynt --help | tee "$work/help.out"
  head -n 1 "$work/help.out" | grep -qx 'Использование: zynt \[ФАЙЛ\]'
}
check "zynt --help" help_runs

zy_files_are_programs() {
  cp "$root/examples/relay.zy" "$work/задача.zy"
  grep -x '50:text/x-zynt-program:\*\.zy' /usr/share/mime/globs2
  gio info -a standard::content-type "$work/задача.zy" |
    grep -x '  standard::content-type: text/x-zynt-program'
}
check "the MIME database maps *.zy to text/x-zynt-program" zy_files_are_programs

entry_is_valid() {
  desktop-file-validate /usr/share/applications/zynt.desktop &&
    grep '^text/x-zynt-program=zynt.desktop;' /usr/share/applications/mimeinfo.cache
}
check "desktop-file-validate accepts zynt.desktop, which opens *.zy" entry_is_valid

man_finds_both() {
  [ "$(man -w zynt zynt-run | tr '\n' ' ')" = \
    "/usr/share/man/man1/zynt.1.gz /usr/share/man/man1/zynt-run.1.gz " ] || { man -w zynt zynt-run; return 1; }
}
check "man -w zynt zynt-run" man_finds_both

# --- Purged: nothing of either package is left ---

dpkg -L zynt zynt-run | sort -u >"$work/files"
added=$(newly_installed)
check "apt-get purge of $(echo $added)" quietly apt-get purge -y -q $added

nothing_left() {
  local path left=0
  while IFS= read -r path; do
    [ "$path" != /. ] || continue
    [ -e "$path" ] || [ -L "$path" ] || continue
    # A folder other packages share stays; anything else is left over.
    if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then
      continue
    fi
    echo "left: $path"
    left=1
  done <"$work/files"
  for package in zynt zynt-run; do
    if dpkg-query -W "$package" >/dev/null 2>&1; then
      echo "dpkg still knows $package"
      left=1
    fi
  done
  [ "$left" = 0 ]
}
check "no file of either package is left, and dpkg forgot them" nothing_left

machine_as_found() {
  dpkg-query -W -f='${Package}:${Architecture}\n' | sort | diff "$installed_before" -
}
check "the machine has the packages it had before" machine_as_found

report
