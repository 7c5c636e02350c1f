#!/usr/bin/env bash
# Builds everything that needs no Qt for 64-bit Windows with MinGW-w64 and
# runs it under Wine, without a display: every test program, then zynt-run on
# a few files, among them a Cyrillic folder and file name with a blank given
# on the command line, CR LF line ends, and Russian text on a console.
#   scripts/windows-check.sh [BUILD_DIR]   (default: build-windows)
# Ends with "N passed, M failed"; any failure gives a non-zero status.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build-windows}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release --no-warn-unused-cli \
  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DZYNT_GUI=OFF -DZYNT_BENCH=OFF >/dev/null
if ! cmake --build "$build" -j 2 >"$build/build.log" 2>&1; then
  tail -n 40 "$build/build.log"
  echo "the Windows build failed" >&2
  exit 1
fi
build=$(cd "$build" && pwd)

# A Wine of its own under the build folder; console programs need no X.
unset DISPLAY WAYLAND_DISPLAY
export WINEPREFIX=$build/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8  # Wine hands the arguments over from this locale
# One server for all runs; its services start here, away from any output pipe
# they would otherwise hold open.
mkdir -p "$WINEPREFIX"
wineserver --persistent
trap 'wineserver --kill' EXIT
wineboot </dev/null >/dev/null 2>&1

check_dir=$build
# shellcheck source=scripts/checks.sh
source scripts/checks.sh

# --- The test programs ---

run_tests() {
  local log=$build/$(basename "$1" .exe).log status=0
  wine "$1" --gtest_brief=1 >"$log" 2>&1 || status=$?
  # Wine now and then fails to start the first program after its boot and
  # prints nothing at all: a program that never started is tried once more.
  if [ "$status" -ne 0 ] && [ ! -s "$log" ]; then
    status=0
    wine "$1" --gtest_brief=1 >"$log" 2>&1 || status=$?
  fi
  if [ "$status" -ne 0 ]; then
    tr -d '\r' <"$log" | tail -n 30
  else  # the counts, and why each skipped test was skipped
    tr -d '\r' <"$log" | grep -E -A1 '^\[  (PASSED|SKIPPED) *\] [0-9]|: Skipped$' |
      grep -v -e '^--$' -e ': Skipped$' | sed 's/^/      /' || true
  fi
  return "$status"
}

for program in "$build"/bin/*_tests.exe; do
  check "$(basename "$program")" run_tests "$program"
done

# --- zynt-run ---

zynt=$build/bin/zynt-run.exe
work=$build/zynt-run-cases
rm -rf "$work"
mkdir -p "$work/Программы"
cp examples/worked_example.zy "$work/Программы/пример 1.zy"
sed 's/$/\r/' tests/fixtures/read_past_input.zy >"$work/read_past_input_crlf.zy"

# STATUS, STDOUT, a piece of STDERR (none at all when empty), then the
# arguments; runs in the case folder. The C runtime writes line ends as CR LF,
# which the comparison leaves aside.
zynt_run() {
  local status=$1 out=$2 err=$3 got=0
  shift 3
  (cd "$work" && wine "$zynt" "$@") >"$work/out" 2>"$work/err" || got=$?
  local got_out got_err
  got_out=$(tr -d '\r' <"$work/out")
  got_err=$(tr -d '\r' <"$work/err")
  if [ "$got" = "$status" ] && [ "$got_out" = "$out" ] &&
    { [ -n "$err" ] && [[ "$got_err" == *"$err"* ]] || [ "$got_err" = "$err" ]; }; then
    return 0
  fi
  printf 'status %s (want %s)\nout: %s\nerr: %s\n' \
    "$got" "$status" "$got_out" "$got_err"
  return 1
}

for example in worked_example:9 exchange_both_ways:42 fan_out:99 sum_of_inputs:20; do
  file=$root/examples/${example%%:*}.zy
  check "zynt-run ${example%%:*}.zy (CR LF)" zynt_run 0 "${example#*:}" "" "$file"
done
check "zynt-run Программы\\пример 1.zy" zynt_run 0 9 "" 'Программы\пример 1.zy'
check "zynt-run --input \"10 20\" Программы/пример 1.zy" \
  zynt_run 0 32 "" --input "10 20" "Программы/пример 1.zy"
check "zynt-run on a missing Cyrillic name" zynt_run 66 "" \
  $'Не удаётся прочитать файл "Программы\\нет.zy".\nФайл не найден.' 'Программы\нет.zy'
check "zynt-run on a folder" zynt_run 66 "" \
  $'Не удаётся прочитать файл "Программы".\nЭто папка, а не файл.' Программы
check "zynt-run run-time error, CR LF" zynt_run 2 5 \
  "Нет данных в строке ввода!!!" read_past_input_crlf.zy
check "zynt-run tick limit" zynt_run 3 "" "ПУ0 ждёт на команде O1, адрес 1" \
  --max-ticks 3 "$root/examples/worked_example.zy"
check "zynt-run deadlock" zynt_run 4 "" \
  $'Взаимная блокировка на такте 3:\nПУ0 ждёт ПУ2 (адрес 0, команда O2)' \
  "$root/tests/fixtures/both_sides_send.zy"

# Grading a class on two threads gives the report the README shows.
grading_report() {
  local got=0
  cp -r "$root/examples/grading" "$work/"
  (cd "$work/grading" && wine "$zynt" --cases cases.txt --reference reference.zy --jobs 2 \
    student_right.zy student_wrong.zy student_deadlock.zy) >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = 5 ] && tr -d '\r' <"$work/out" | diff - "$root/examples/grading/report.txt"
}
check "zynt-run --cases on examples/grading, two jobs" grading_report

# Files that zynt-run writes, named with Cyrillic letters and a blank.
writes_named_files() {
  local got=0
  (cd "$work" && wine "$zynt" --timeline 'Программы\диаграмма 1.svg' 'Программы\пример 1.zy' &&
    wine "$zynt" --cases grading/cases.txt --out 'Программы\отчёт 1.csv' --report csv \
      'Программы\пример 1.zy') >"$work/out" 2>"$work/err" || got=$?
  cat "$work/err"
  [ "$got" = 5 ] && grep -q '<svg' "$work/Программы/диаграмма 1.svg" &&
    grep -q '^file,case' "$work/Программы/отчёт 1.csv"
}
check "zynt-run writes a picture and a report to Cyrillic names" writes_named_files

# Redirected output is UTF-8 bytes: the JSON state and the box of a Windows-1251 file.
json_in_utf8() {
  local got=0
  wine "$zynt" --json --max-ticks 3 "$root/examples/worked_example.zy" \
    >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = 3 ] && grep -q '"text":"ПУ0: данные готовы"' "$work/out"
}
check "zynt-run --json to a file: UTF-8" json_in_utf8
check "zynt-run error box to a file: UTF-8" zynt_run 1 "" \
  $'неопознана команда\nПУ0, строка 0: М0' "$root/tests/fixtures/cyrillic_lookalike_command.zy"

# A console: script(1) gives Wine a terminal, so both streams are a Windows
# console, whose code page is not UTF-8.
shown=
on_console() {  # the arguments; leaves what the console showed in $shown
  local command="wine '$zynt'"
  for arg in "$@"; do command+=" '$arg'"; done
  (cd "$work" && script -qec "$command" /dev/null) >"$work/console" 2>&1 || true
  shown=$(sed 's/\x1b\[[0-9;?]*[A-Za-z]//g; s/\x1b\][^\x07]*\x07//g' "$work/console" | tr -d '\r')
}
console_shows() {  # TEXT that the console must show among its lines, then the arguments
  local want=$1
  shift
  on_console "$@"
  [[ "$shown" == *"$want"* ]] || { printf 'console: %s\n' "$shown"; return 1; }
}
console_is() {  # the whole TEXT of the console, then the arguments
  local want=$1
  shift
  on_console "$@"
  [ "$shown" = "$want" ] || { printf 'console: %s\n' "$shown"; return 1; }
}
check "zynt-run on a console: error box in Russian" console_is \
  $'ошибка:\nОшибка в программе:\nнеопознана команда\nПУ0, строка 0: М0' \
  "$root/tests/fixtures/cyrillic_lookalike_command.zy"
check "zynt-run on a console: --help in Russian" console_shows \
  "Использование: zynt-run [КЛЮЧ]... ФАЙЛ" --help
check "zynt-run on a console: Программы\\пример 1.zy" console_is 9 'Программы\пример 1.zy'

report
