#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Starts the program on a virtual X server, runs one search in it as a user
# would (dictionary 1, five letters, К first and Т fourth) and saves a
# picture of its window.
#
#   scripts/screenshot.sh [BUILD_DIR [OUTPUT]]
#
# BUILD_DIR defaults to build/ (as scripts/setup.sh builds it), OUTPUT to
# docs/screenshot.png. Needs xvfb, xauth, xdotool and imagemagick.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

# The session, run inside the virtual server (the script calls itself there).
# There is no window manager, so the window is given the focus by hand; its
# client area is at 26, 229.
if [ "${1:-}" = --session ]; then
  build=$2 output=$3
  cd "$build/dictionaries"
  "$build/lotviza" &
  program=$!
  trap 'kill "$program" 2>/dev/null || true' EXIT
  window=$(xdotool search --sync --name '^Лотвиза$' | head -n 1)
  xdotool windowfocus --sync "$window"
  sleep 0.5
  click() {
    xdotool mousemove $((26 + $1)) $((229 + $2)) click 1
    sleep 0.2
  }
  click 110 80                   # dictionary1Button, "Словарь кроссвордный"
  click 84 264                   # the count box
  xdotool type --delay 80 '5'
  click 32 194                   # the first letter box
  xdotool type --delay 80 'К  Т' # К, two free positions, Т
  click 208 248                  # patternSearchButton, "Поиск слова в словаре"
  sleep 1
  import -window "$window" "$output"
  exit 0
fi

build=$(cd "${1:-$root/build}" && pwd)
output=$(realpath -m "${2:-$root/docs/screenshot.png}")

for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || {
    echo "$0: $tool is missing" >&2
    exit 1
  }
done
[ -x "$build/lotviza" ] || {
  echo "$0: no $build/lotviza; build first" >&2
  exit 1
}
[ -f "$build/dictionaries/dic1.txt" ] || {
  echo "$0: no dictionaries in $build/dictionaries" >&2
  exit 1
}

mkdir -p "$(dirname "$output")"
xvfb-run -a -s '-screen 0 1280x1024x24' "$0" --session "$build" "$output"
echo "Saved $output"
