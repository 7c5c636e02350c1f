#!/usr/bin/env bash
# Takes docs/screenshot.png: starts the real program on a virtual X screen
# with a small window manager, opens the timeline window, loads
# examples/relay.zy through the open dialog, runs it to the end, clicks a
# tick of the timeline to go back to it and saves the whole screen.
#   scripts/screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
  build=${1:-build}
  bash scripts/setup.sh
  bash scripts/build.sh "$build"
  mkdir -p docs
  exec xvfb-run -a -s "-screen 0 1440x1080x24 -dpi 96" \
    bash "$0" --inside "$build/bin/zynt" docs/screenshot.png
fi

zynt=$2
out=$3
back_to=30  # the tick to go back to at the end

openbox --sm-disable &
wm=$!
sleep 1
"$zynt" &
app=$!
trap 'kill "$app" "$wm" 2>/dev/null || true' EXIT

# xdotool's own name pattern does not match Cyrillic under every locale, so
# the names are compared here; waits up to 20 s for the window to show.
window_named() {
  for _ in $(seq 100); do
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null); do
      if xdotool getwindowname "$w" | grep -qF "$1"; then
        echo "$w"
        return
      fi
    done
    sleep 0.2
  done
  echo "no window named $1" >&2
  return 1
}

panel=$(window_named "ZYNT - Зинтра")
sleep 1  # the placement waits for the frame

# Points in the control panel's client area: "Загрузить", the timeline
# button, "Пуск".
click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
click "$panel" 372 116
timeline=$(window_named "Диаграмма работы")
click "$panel" 60 25
sleep 1
xdotool type --delay 10 "$PWD/examples/relay.zy"
xdotool key Return
sleep 1
click "$panel" 168 25
sleep 16  # about 70 ticks of 200 ms

# Home goes back to the start, so that the picture shows the first ticks;
# then the column of tick $back_to in ПУ1's row: names 44 pixels wide, 16
# pixels a tick, below the window's buttons and the tick numbers.
xdotool windowactivate --sync "$timeline" key Home
sleep 0.5
click "$timeline" $((44 + 16 * (back_to - 1) + 8)) 90
sleep 1

import -window root "$out"
echo "saved $out"
