#!/usr/bin/env bash
# Builds the browser edition: build-web/zynt.html, one file with everything inside.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build-web}
# Debian's emscripten finds its JavaScript tools only among Debian's Node.js modules.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# The core's speed in WebAssembly: optimised across the whole program, so
# that calls through the one implementation of an interface become direct,
# with the bulk memory and float conversion instructions every current
# browser has. Set on every run, so that an older tree takes them too.
flags="-O3 -flto -fwhole-program-vtables -fvisibility=hidden -mbulk-memory -mnontrapping-fptoint"
emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="$flags -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS_RELEASE="$flags" >/dev/null
cmake --build "$out" --target zynt_core
python3 "$root/web/build_page.py" "$root" "$out/bin/zynt_core.js" "$out/zynt.html"
