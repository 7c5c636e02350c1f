#!/usr/bin/env bash
# Installs on Debian 12 what one kind of work needs; skips what is present.
#   scripts/setup.sh run    building and starting the desktop program
#   scripts/setup.sh web    building the browser page and driving it in Chromium
#   scripts/setup.sh test   everything scripts/test.sh runs (run and web included)
set -euo pipefail
what=${1:-test}

run=(
  g++ cmake ninja-build pkg-config nlohmann-json3-dev zlib1g-dev
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  fonts-liberation2 qt6-translations-l10n
)
web=(emscripten chromium python3 ca-certificates)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core imagemagick xdotool openbox
  desktop-file-utils shared-mime-info man-db
  g++-mingw-w64-x86-64-posix mingw-w64 libz-mingw-w64-dev googletest wine wine64
  libxml2-utils python3-yaml
  build-essential debhelper dpkg-dev lintian libglib2.0-bin
)

case $what in
  run) packages=("${run[@]}") ;;
  web) packages=("${web[@]}") ;;
  test) packages=("${run[@]}" "${web[@]}" "${test[@]}") ;;
  *) echo "usage: scripts/setup.sh run|web|test" >&2; exit 2 ;;
esac

# A Node.js from outside Debian brings its own npm: then neither is touched.
if [ "$what" != run ]; then
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "missing packages: ${missing[*]}; run this script as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# The browser tests' driver, at the version of the lock file, which runs on
# Debian 12's own Node.js 18 as well as on a newer one.
if [ "$what" != run ]; then
  web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
  wanted=$(node -p "require('$web_tests/package-lock.json').packages['node_modules/playwright-core'].version")
  have=$(node -p "try { require('$web_tests/node_modules/playwright-core/package.json').version } catch { '' }")
  if [ "$have" != "$wanted" ]; then
    (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi
