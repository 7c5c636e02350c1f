#!/usr/bin/env bash
# Takes docs/screenshot.png: starts the real program on a virtual X screen
# with a small window manager, opens the timeline window, loads
# examples/relay.zy through the open dialog, runs it to the end, goes back
# to a tick of the timeline and saves the whole screen. Everything is done
# by keyboard, so the picture does not depend on the zoom the screen gets.
#   scripts/screenshot.sh [BUILD_DIR] [WIDTHxHEIGHT] [OUT]
#   (default: build 1440x1080 docs/screenshot.png)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --inside ]; then
  build=${1:-build} size=${2:-1440x1080} out=${3:-docs/screenshot.png}
  bash scripts/setup.sh
  bash scripts/build.sh "$build"
  mkdir -p "$(dirname "$out")"
  # A settings folder of its own: a zoom remembered elsewhere must not count.
  config=$(mktemp -d)
  trap 'rm -rf "$config"' EXIT
  XDG_CONFIG_HOME=$config xvfb-run -a -s "-screen 0 ${size}x24 -dpi 96" \
    bash "$0" --inside "$build/bin/zynt" "$out"
  exit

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

# The keys of the control panel: the timeline, "Загрузить", "Пуск".
keys() { xdotool windowactivate --sync "$1" key --delay 50 "${@:2}"; }
keys "$panel" ctrl+3
timeline=$(window_named "Диаграмма работы")
keys "$panel" ctrl+o
sleep 1
xdotool type --delay 10 "$PWD/examples/relay.zy"
xdotool key Return
sleep 1
keys "$panel" F9
sleep 16  # about 70 ticks of 200 ms

# Home goes back to the start, so that the picture shows the first ticks;
# then the arrow steps forward to tick $back_to.
keys "$timeline" Home
for _ in $(seq "$back_to"); do xdotool key Right; done
sleep 1

import -window root "$out"
echo "saved $out"
