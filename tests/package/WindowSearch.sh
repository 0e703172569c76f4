# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The installed program driven as a user drives it, for the package tests;
# sourced after tests/support/ShellTest.sh.
#
#   start_program FOLDER COMMAND [ARGUMENT...]
#                                 COMMAND started in FOLDER; sets program
#                                 (its process) and window once it shows
#   search_and_exit               dictionary 1, five letters, «Поиск по
#                                 количеству букв»: the results must be
#                                 five-letter lines, КАТОК among them; then
#                                 «Выход» must end the program with success
#
# Needs xdotool and xclip, and a display (start_display of ShellTest.sh).

start_program() {
  (cd "$1" && shift && exec "$@") >"$work/program.log" 2>&1 &
  program=$!
  pids+=("$program")
  window=$(timeout 30 xdotool search --sync --name '^Лотвиза$' | head -n 1) ||
    { cat "$work/program.log" >&2; fail "no window called Лотвиза within 30 s"; }
  [ -n "$window" ] || fail "no window"
}

search_and_exit() {
  # No window manager: the focus is given by hand; the client area is at
  # 26, 229.
  timeout 10 xdotool windowfocus --sync "$window"
  sleep 0.5
  click() {
    timeout 10 xdotool mousemove $((26 + $1)) $((229 + $2)) click 1
    sleep 0.2
  }
  click 110 80 # dictionary1Button, "Словарь кроссвордный"
  click 84 264 # countBox
  timeout 10 xdotool type --delay 50 '5'
  click 208 272 # countSearchButton, "Поиск по количеству букв"
  sleep 1
  click 690 280 # results
  timeout 10 xdotool key ctrl+a ctrl+c
  sleep 0.5
  timeout 10 xclip -o -selection clipboard | tr -d '\r' >"$work/results" ||
    fail "nothing to read from the clipboard"

  local lines headword status=0
  export LC_ALL=C.UTF-8
  lines=$(grep -c . "$work/results" || true)
  echo "The search gave $lines lines"
  [ "$lines" -ge 100 ] || fail "only $lines lines came back"
  grep -q '^КАТОК ' "$work/results" || fail "КАТОК is not among the results"
  while read -r headword _; do
    [ ${#headword} -eq 5 ] ||
      fail "a result with headword '$headword' is not of five letters"
  done <"$work/results"

  # The exit button ends the program, and it ends well.
  click 45 540 # exitButton, "Выход"
  for _ in $(seq 100); do
    kill -0 "$program" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$program" 2>/dev/null && fail "the program is still running after Выход"
  wait "$program" || status=$?
  pids=("${pids[@]/#$program/}")
  [ "$status" -eq 0 ] || { cat "$work/program.log" >&2; fail "the program ended with status $status"; }
}
