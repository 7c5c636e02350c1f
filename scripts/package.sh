#!/usr/bin/env bash
# Builds the Debian packages zynt and zynt-run from a clean copy of the working
# tree: scripts/package.sh [OUT_DIR]   (default: build-deb)
# The .deb files land in OUT_DIR. DEB_BUILD_OPTIONS is passed on (nocheck
# skips the core tests the package build otherwise runs).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-deb}
version=$(dpkg-parsechangelog -S Version)
mkdir -p "$out"
out=$(cd "$out" && pwd)

# dpkg-buildpackage writes next to the source folder and leaves its work in
# debian/, so it builds a copy of the project's own files.
src=$out/zynt-$version
rm -rf "$src" "$out"/*.deb "$out"/*.buildinfo "$out"/*.changes
mkdir -p "$src"
bash scripts/source-files.sh | tar -c --null -T - | tar -x -C "$src"

# The user's compiler cache, if any, where debhelper's own HOME cannot hide it.
if command -v ccache >/dev/null; then
  export CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=$out
  export CCACHE_DIR=${CCACHE_DIR:-$(ccache -k cache_dir)}
fi
export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }noautodbgsym"
(cd "$src" && dpkg-buildpackage -b -us -uc -j2 >"$out/build.log" 2>&1) || {
  tail -n 40 "$out/build.log"
  echo "the package build failed; see $out/build.log" >&2
  exit 1
}
rm -rf "$src"
ls "$out"/*.deb
