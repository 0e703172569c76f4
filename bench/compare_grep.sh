#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Runs the two benchmark questions through search_bench and through GNU grep
# on the same file, in alternating pairs, and prints the medians and the
# ratios (search time as search_bench reports it, against grep's whole
# process with its output to a pipe).
#
#   bench/compare_grep.sh FILE [BUILD_DIR [PAIRS]]
#
# FILE: a dictionary in Windows-1251 with CR LF line ends, best in the page
# cache (the script reads it once first). BUILD_DIR: where search_bench was
# built (build/ by default). PAIRS: 5 unless given.
#
# The questions: five letters with К first and Т third (grep: '^К.Т.. '),
# and five letters (grep: '^[^ ]{5} '). Both sides also print how many
# lines they found; on an ordinary dictionary the counts agree.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
file=${1:?usage: $0 FILE [BUILD_DIR [PAIRS]]}
build=${2:-$root/build}
pairs=${3:-5}
bench="$build/bench/search_bench"
[ -x "$bench" ] || { echo "$bench is not built" >&2; exit 1; }
[ -r "$file" ] || { echo "$file cannot be read" >&2; exit 1; }

ka=$(printf '\xca')
te=$(printf '\xd2')
cat "$file" >/dev/null

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# question name, search_bench arguments, grep expression
run() {
  local name=$1 expression=$2
  shift 2
  local ours=() theirs=() found matched start stop
  for ((i = 0; i < pairs; i++)); do
    found=$("$bench" "$@" "$file")
    ours+=("$(sed -n 's/^seconds: *//p' <<<"$found")")
    start=$EPOCHREALTIME
    matched=$(LC_ALL=C grep -a -c -E "$expression" "$file" || true)
    stop=$EPOCHREALTIME
    theirs+=("$(awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.4f", b - a }')")
  done
  local mine grep
  mine=$(printf '%s\n' "${ours[@]}" | median)
  grep=$(printf '%s\n' "${theirs[@]}" | median)
  printf '%-26s core %.4f s (%s lines)   grep %.4f s (%s lines)   ratio %.2f\n' \
    "$name" "$mine" "$(sed -n 's/^lines matched: *//p' <<<"$found")" "$grep" "$matched" \
    "$(awk -v a="$mine" -v b="$grep" 'BEGIN { print a / b }')"
}

echo "$(grep --version | head -1); $(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'); median of $pairs pairs"
run "pattern: 5, K first, T 3rd" "^${ka}.${te}.. " --pattern "${ka}-${te}" 5
run "count: 5 letters" '^[^ ]{5} ' 5
