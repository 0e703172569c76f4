#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Started without a graphical session (no DISPLAY, or one nobody answers),
# the program prints one line naming the variable and exits with status 1,
# neither aborting nor dumping core.
#
#   tests/ui/NoDisplayTest.sh PROGRAM
set -uo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  local name=$1 expected=$2
  shift 2
  (cd "$work" && ulimit -c 0 && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" "$program" \
    >"$work/out" 2>"$work/err" </dev/null)
  local status=$?
  local lines
  lines=$(wc -l <"$work/err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] || ! grep -qF "$expected" "$work/err" ||
    [ -s "$work/out" ]; then
    echo "FAIL $name: status $status, standard error:" >&2
    cat "$work/err" >&2
    failures=$((failures + 1))
  else
    echo "ok $name: $(cat "$work/err")"
  fi
}
check "no DISPLAY" "DISPLAY is not set" -u DISPLAY
check "DISPLAY nobody answers" "DISPLAY=:97 cannot be reached" DISPLAY=:97
[ "$failures" -eq 0 ]
