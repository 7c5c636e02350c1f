#!/usr/bin/env bash
# Installs what building and testing need on Debian 12; skips the work when all is present.
set -euo pipefail
packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  clang libclang-rt-14-dev
  xvfb xauth fonts-dejavu-core fonts-liberation2 qt6-translations-l10n
  imagemagick xdotool openbox
  desktop-file-utils shared-mime-info man-db
  g++-mingw-w64-x86-64-posix mingw-w64 googletest wine wine64
  libxml2-utils
  debhelper dpkg-dev lintian libglib2.0-bin
  emscripten chromium python3
)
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
# The browser tests' driver, at the versions of the lock file.
web_tests="$(dirname "$0")/../tests/web"
if [ ! -d "$web_tests/node_modules/playwright-core" ]; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
fi
