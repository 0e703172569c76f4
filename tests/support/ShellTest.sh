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
