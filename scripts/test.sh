#!/usr/bin/env bash
# Sets up, builds and runs every test: the normal build, then the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# Windows build under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
jobs=$(nproc)

bash scripts/build.sh build -DZYNT_TESTS=ON -DZYNT_BENCH=ON
ctest --test-dir build --output-on-failure -j "$jobs"

bash scripts/build.sh build-asan -DZYNT_SANITIZE=ON -DZYNT_BENCH=OFF
export ASAN_OPTIONS=abort_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir build-asan --output-on-failure -j "$jobs"

# The browser edition in headless Chromium, against zynt-run of the normal build.
bash scripts/web-test.sh

# A short round of every fuzz target; scripts/fuzz.sh 600 is the longer run.
bash scripts/fuzz.sh 15

# The Windows build of everything without Qt, run under Wine.
if command -v wine >/dev/null; then
  bash scripts/windows-check.sh
fi

# The Debian packages, built, installed into this machine, checked and purged.
bash scripts/package-check.sh
