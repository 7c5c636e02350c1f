#!/usr/bin/env bash
# Takes docs/screenshot.png: starts the real program on a virtual X screen
# with a small window manager, loads examples/worked_example.zy through the
# open dialog, runs a few steps in step mode and saves the whole screen.
#   scripts/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
  build=${1:-build}
  bash scripts/setup.sh
  bash scripts/build.sh "$build"
  mkdir -p docs
  exec xvfb-run -a -s "-screen 0 1440x760x24 -dpi 96" \
    bash "$0" --inside "$build/bin/zynt" docs/screenshot.png
fi

zynt=$2
out=$3
steps=8

openbox --sm-disable &
wm=$!
sleep 1
"$zynt" &
app=$!
trap 'kill "$app" "$wm" 2>/dev/null || true' EXIT

panel=$(xdotool search --sync --onlyvisible --name "ZYNT - Зинтра" | head -n 1)
sleep 1  # the placement waits for the frame

# Points in the control panel's client area: "Загрузить", "такт", "Пуск", "Дальше".
click() { xdotool mousemove --window "$panel" "$1" "$2" click 1; }
click 60 25
sleep 1
xdotool type --delay 10 "$PWD/examples/worked_example.zy"
xdotool key Return
sleep 1
click 52 122
click 168 25
sleep 0.6
for _ in $(seq 2 "$steps"); do
  click 168 121
  sleep 0.6
done

import -window root "$out"
echo "saved $out"
