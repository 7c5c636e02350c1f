#!/usr/bin/env bash
# Takes docs/web-screenshot.png: the page in headless Chromium after a run of
# the relay example.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/web.sh"
node "$root/tests/web/screenshot.mjs" "$root/docs/web-screenshot.png"
