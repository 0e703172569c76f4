#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The program itself on a virtual X server of its own, 1366 × 768, under a
# window manager (openbox), started the ways users and launchers start it:
#
#  - with a search waiting on its input (a pipe that stays open, an endless
#    pipe, a dictionary that is /dev/zero): «Выход», the frame's close button
#    and Alt+F4 (the window manager's close request) end the program at
#    once, with success; SIGTERM ends it at once too;
#  - with standard input closed: the search with no dictionary chosen shows
#    the very box it shows with a null standard input ("I/O error 6.");
#  - with standard error closed and no XDG_RUNTIME_DIR (so Qt has a warning
#    to write): the window appears;
#  - on this screen, lower than the stored place and size need: the whole
#    window, «Выход» included, is on the screen.
#
#   tests/ui/SessionTest.sh PROGRAM [SCENARIO]
#
# SCENARIO is one of screen, close-exit-button, close-close-button,
# close-alt-f4, close-sigterm and descriptors (CTest runs each as a test of
# its own, side by side, each on a server of its own); without it, all.
#
# Needs Xvfb, openbox, xdotool, x11-utils and ImageMagick. Every wait has a
# time limit; the server, the window manager and the programs go whatever
# happens.
set -euo pipefail

# shellcheck source=SCRIPTDIR/../support/ShellTest.sh
. "$(dirname "$0")/../support/ShellTest.sh"
program=$(realpath "$1")
scenario=${2:-all}
case "$scenario" in
  all | screen | close-exit-button | close-close-button | close-alt-f4 | close-sigterm | descriptors) ;;
  *) fail "no scenario $scenario" ;;
esac
want() { [ "$scenario" = all ] || [ "$scenario" = "$1" ]; }
need_tools Xvfb openbox xdotool xwininfo xprop import compare iconv

# --- The display and its window manager ---------------------------------------
start_display 1366x768
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "openbox did not start"

cd "$work"
printf 'КОШКА домашнее животное\r\nКОТ самец кошки\r\n' | iconv -f UTF-8 -t CP1251 >dic1.txt
name=$(basename "$program")
name=${name%%.*}
# The boxes' caption: the program's name, lower case after its first letter.
box_title="${name:0:1}$(tr '[:upper:]' '[:lower:]' <<<"${name:1}")"

# --- Driving the window -----------------------------------------------------------
pid='' window='' left=0 top=0
# find_window TITLE: the program's shown window of that title (a pattern),
# looked for during 30 s. (A search can meet a window that is going away, of
# a program just ended, and fail: it is tried again.)
find_window() {
  local found
  for _ in $(seq 150); do
    found=$(timeout 10 xdotool search --onlyvisible --pid "$pid" --name "$1" 2>/dev/null |
      head -n 1) || true
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.2
  done
  return 1
}
# stop: ends the program, and waits until it has gone.
stop() {
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
# start COMMAND [ERROR_OUTPUT]: runs the program with the redirections in
# COMMAND ("$program" stands for it), its standard error to ERROR_OUTPUT
# (default: the log), and waits for its window; sets pid, window and the
# client area's place on the screen.
start() {
  eval "$1 ${2:-2>>\"\$work/program.log\"} >>\"\$work/program.log\" &"
  pid=$!
  pids+=("$pid")
  window=$(find_window '^Лотвиза$') || fail "no window for: $1"
  # openbox frames, places and focuses it, and the window then fits itself
  # to the screen: its place is taken once it has stood still a while.
  local place='' previous=''
  for _ in $(seq 100); do
    sleep 0.3
    place=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 }
      /Absolute upper-left Y/ { y = $4 } /Map State/ { m = $3 } END { print x, y, m }')
    [ "$place" = "$previous" ] && [ "${place##* }" = IsViewable ] && break
    previous=$place
  done
  read -r left top _ <<<"$place"
  sleep 0.3
}
# click X Y: a click at a point of the client area.
click() {
  timeout 10 xdotool mousemove $((left + $1)) $((top + $2)) click 1
  sleep 0.2
}
# search [dictionary]: five letters, dictionary 1 when asked, then
# «Поиск по количеству букв».
search() {
  click 84 264 # countBox
  timeout 10 xdotool type --delay 30 '5'
  [ "${1:-}" = dictionary ] && click 110 80 # dictionary1Button
  click 208 272 # countSearchButton
  sleep 0.5
}
# ends_within SECONDS [STATUS]: the program has ended, with success (or
# that exit status), within that time; how long it took from close_started
# (date +%s%N), the start of the close request (xdotool included), is in
# ended_after (milliseconds).
ends_within() {
  for _ in $(seq $(($1 * 100))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  ended_after=$((($(date +%s%N) - close_started) / 1000000))
  if kill -0 "$pid" 2>/dev/null; then
    stop
    return 1
  fi
  local status=0
  wait "$pid" || status=$?
  [ "$status" -eq "${2:-0}" ]
}

# --- On a screen lower than the window --------------------------------------------
if want screen; then
start '"$program" </dev/null'
read -r width height < <(xwininfo -id "$window" |
  awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
read -r extent_left extent_right extent_top extent_bottom < <(xprop -id "$window" \
  _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
outer_left=$((left - extent_left)) outer_top=$((top - extent_top))
outer_right=$((left + width + extent_right)) outer_bottom=$((top + height + extent_bottom))
echo "window: $outer_left, $outer_top to $outer_right, $outer_bottom with its frame"
[ "$outer_left" -ge 0 ] && [ "$outer_top" -ge 0 ] && [ "$outer_right" -le 1366 ] &&
  [ "$outer_bottom" -le 768 ] || fail "the window is not whole on the 1366 × 768 screen"
[ $((top + 528 + 25)) -le 768 ] || fail "«Выход» is below the screen's edge"
stop
fi

# --- Closing while a search waits on its input -------------------------------------
mkfifo input
for close_by in exit-button close-button alt-f4 sigterm; do
  want "close-$close_by" || continue
  for source in 'an open pipe' 'an endless pipe' 'a dictionary that is /dev/zero'; do
    case "$source" in
      'an open pipe')
        sleep 600 >input &
        pids+=($!)
        start '"$program" <input'
        search
        ;;
      'an endless pipe')
        yes >input &
        pids+=($!)
        start '"$program" <input'
        search
        ;;
      'a dictionary that is /dev/zero')
        mkdir -p zero
        ln -sf /dev/zero zero/dic1.txt
        start 'cd zero && exec "$program" </dev/null'
        search dictionary
        ;;
    esac
    kill -0 "$pid" 2>/dev/null || fail "the program ended during the search on $source"
    close_started=$(date +%s%N)
    case "$close_by" in
      exit-button) timeout 10 xdotool mousemove $((left + 45)) $((top + 540)) click 1 ;;
      close-button)
        # The frame's close button: the rightmost of openbox's title bar.
        width=$(xwininfo -id "$window" | awk '/Width:/ { print $2 }')
        read -r _ extent_right extent_top _ < <(xprop -id "$window" _NET_FRAME_EXTENTS |
          sed 's/.*= //; s/,//g')
        timeout 10 xdotool mousemove $((left + width + extent_right - 12)) \
          $((top - extent_top / 2)) click 1
        ;;
      alt-f4) timeout 10 xdotool key alt+F4 ;;
      sigterm) kill -TERM "$pid" ;;
    esac
    # SIGTERM keeps its default action: the program ends at once, by the
    # signal (status 128 + 15).
    status=0
    [ "$close_by" = sigterm ] && status=143
    ends_within 5 "$status" ||
      fail "closed by $close_by during a search on $source, the program went on"
    echo "closed by $close_by during a search on $source: ended after $ended_after ms"
  done
done

# --- Standard descriptors ----------------------------------------------------------
want descriptors || exit 0
# error_box COMMAND PICTURE: the ErrorBox of a search with no dictionary
# chosen, as it appears on the screen.
error_box() {
  start "$1"
  search
  local box
  box=$(find_window "^$box_title\$") || fail "no box for: $1"
  sleep 0.5
  import -window "$box" "$2"
  stop
}
error_box '"$program" </dev/null' null-input.png
error_box '"$program" <&-' closed-input.png
compare -metric AE null-input.png closed-input.png /dev/null 2>"$work/difference" ||
  fail "with standard input closed the box differs from that of a null input ($(cat "$work/difference") pixels)"
echo "standard input closed: the box of a null input"

start 'env -u XDG_RUNTIME_DIR "$program"' '2>&-'
echo "standard error closed: the window appears"
stop
