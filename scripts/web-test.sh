#!/usr/bin/env bash
# Builds the browser page and runs its tests in headless Chromium, comparing
# with zynt-run of the normal build (build/bin/zynt-run, or ZYNT_RUN).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/web.sh"
if [ ! -x "${ZYNT_RUN:-$root/build/bin/zynt-run}" ]; then
  cmake --build "$root/build" --target zynt-run
fi
cd "$root/tests/web"
node --test --test-concurrency=1 *.test.mjs
