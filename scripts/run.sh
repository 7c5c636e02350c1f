#!/usr/bin/env bash
# Sets up what the desktop program needs, builds it and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh run
ZYNT_TARGET=zynt bash scripts/build.sh build -DZYNT_TESTS=OFF -DZYNT_BENCH=OFF
exec build/bin/zynt "$@"
