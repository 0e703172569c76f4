# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# What every shell test starts with, sourced after `set -euo pipefail`:
#
#   work           a new temporary folder, removed at exit
#   pids           processes of the test's own; each is killed at exit, and
#                  every child is waited for, whatever happens
#   fail MESSAGE   prints "FAIL: MESSAGE" and ends the test with status 1
#   need_tools TOOL...   fails at once, naming the first tool not on the PATH
#   start_display SIZE   a virtual X server of the test's own (Xvfb, WIDTHxHEIGHT,
#                  no window manager) as DISPLAY, Qt sent to it
#
#   . "$(dirname "$0")/../support/ShellTest.sh"

work=$(mktemp -d)
pids=()
cleanup() {
  local child
  for child in "${pids[@]}"; do kill "$child" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing"
  done
}
start_display() {
  # Xvfb chooses a free display itself and names it on the descriptor.
  exec 3>"$work/display"
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  exec 3>&-
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
  export DISPLAY=:$(head -n 1 "$work/display")
  unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY
}
