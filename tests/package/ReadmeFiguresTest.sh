#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The figures the README quotes, made again from the dictionaries of a build:
# the lines (and, where the table gives it, the size) of each dictionary in
# its table, the defined lines, and the example lines, each of which must be
# a line of dic1.txt as it stands.
#
#   tests/package/ReadmeFiguresTest.sh README DICTIONARY_DIR
set -euo pipefail
readme=$1
dir=$2
failures=0

# 141702 -> "141 702", as the README writes numbers.
spaced() { sed -e ':a' -e 's/\([0-9]\)\([0-9]\{3\}\)\($\| \)/\1 \2\3/' -e 'ta' <<<"$1"; }
lines() { tr -cd '\n' <"$1" | wc -c; }

check() {
  local what=$1 pattern=$2
  if grep -qF -- "$pattern" "$readme"; then
    echo "ok $what: $pattern"
  else
    echo "FAIL $what: the README does not say \"$pattern\"" >&2
    failures=$((failures + 1))
  fi
}

for n in 1 2 3; do
  count=$(spaced "$(lines "$dir/dic$n.txt")")
  row=$(grep -F "| \`dic$n.txt\` |" "$readme" | head -n 1)
  size=$(awk -v bytes="$(stat -c %s "$dir/dic$n.txt")" 'BEGIN { printf "%.1f MB", bytes / 1e6 }')
  if [[ "$row" == *" MB)"* && "$row" != *"($size)"* ]]; then
    echo "FAIL dic$n.txt is $size; the README's table row: $row" >&2
    failures=$((failures + 1))
  elif [[ "$row" == *"| $count |" ]]; then
    echo "ok dic$n.txt: $count lines"
  else
    echo "FAIL dic$n.txt has $count lines; the README's table row: $row" >&2
    failures=$((failures + 1))
  fi
done
defined=$(spaced "$(lines "$dir/dic2.txt")")
all=$(spaced "$(lines "$dir/dic1.txt")")
check "defined lines" "$defined of the $all lines have a definition"

# The example lines of the README's text block.
utf8=$(mktemp)
trap 'rm -f "$utf8"' EXIT
iconv -f WINDOWS-1251 -t UTF-8 "$dir/dic1.txt" | tr -d '\r' >"$utf8"
while IFS= read -r example; do
  if grep -qxF -- "$example" "$utf8"; then
    echo "ok example: ${example%% *}"
  else
    echo "FAIL example: not a line of dic1.txt: $example" >&2
    failures=$((failures + 1))
  fi
done < <(sed -n '/^```text$/,/^```$/p' "$readme" | sed '1d;$d')
[ "$failures" -eq 0 ]
