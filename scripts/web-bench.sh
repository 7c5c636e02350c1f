#!/usr/bin/env bash
# The browser edition's figures in headless Chromium: the core's ticks per
# second against the native benchmark's, the time to a usable page, the
# page's tick rate at "очень быстро", a jump in a million ticks, and a
# keystroke in the program editor on a 10,000-line file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/web.sh"
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} cmake --build "$root/build-web" --target zynt_tick_bench
cmake --build "$root/build" --target zynt_bench
node "$root/tests/web/bench.mjs"
node "$root/tests/web/editor-bench.mjs"
