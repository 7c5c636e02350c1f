#!/usr/bin/env bash
# Builds the browser edition: build-web/zynt.html, one file with everything inside.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web}
# Debian's emscripten finds its JavaScript tools only among Debian's Node.js modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
if [ ! -f "$out/build.ninja" ]; then
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O3 -flto -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="-O3 -flto" >/dev/null
fi
cmake --build "$out" --target zynt_core
python3 "$root/web/build_page.py" "$root" "$out/bin/zynt_core.js" "$out/zynt.html"
