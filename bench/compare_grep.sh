#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# The core (as the program runs it, and on one thread) against GNU grep,
# ripgrep and ugrep on the same questions and files, in one table: every
# question on a 1 MB, a 206 MB and a 1 GB dictionary, each tool's median
# over alternating rounds, two read() floors (bench/read_bench: the file
# read through the reader's buffer and nothing else, on one thread, and in
# as many spans side by side as the core searches it in parts), and each
# tool's peak memory.
#
#   bench/compare_grep.sh [SOURCE [BUILD_DIR [ROUNDS]]]
#
# SOURCE: a dictionary in Windows-1251 with CR LF line ends
# (build/dictionaries/dic1.txt unless given); the three files are made from
# it (its first megabyte; it repeated up to 206 MB; that five times) in a
# scratch folder under TMPDIR, which is removed at the end. BUILD_DIR: where
# search_bench and read_bench were built (build/). ROUNDS: 5 unless given.
#
# Every time is a whole process's, output through a pipe, the file in the
# page cache; the tools count the lines they find (-c), as search_bench
# does. The questions, and the expressions the others get:
#   pattern      5 letters, К first, Т third         ^К.Т..␠
#   rare         9 letters, С first, И 5th, В 9th   ^С...И...В␠
#   count N      N letters (3, 5, 10)               ^[^␠]{N}␠
# On an ordinary dictionary each tool finds as many lines as the core.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source_file=${1:-$root/build/dictionaries/dic1.txt}
build=${2:-$root/build}
rounds=${3:-5}
search="$build/bench/search_bench"
floor="$build/bench/read_bench"
for tool in "$search" "$floor"; do
  [ -x "$tool" ] || { echo "$tool is not built" >&2; exit 1; }
done
[ -r "$source_file" ] || { echo "$source_file cannot be read" >&2; exit 1; }
missing=()
for command in grep rg ugrep /usr/bin/time; do
  command -v "$command" >/dev/null || missing+=("$command")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "missing: ${missing[*]} (Debian: apt-get install grep ripgrep ugrep time)" >&2
  exit 1
fi

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lotviza-compare.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The files: whole lines only.
head -c 1000000 "$source_file" >"$scratch/part"
python3 - "$scratch/part" <<'PY'
import sys
path = sys.argv[1]
data = open(path, 'rb').read()
open(path, 'wb').write(data[:data.rfind(b'\r\n') + 2])
PY
mv "$scratch/part" "$scratch/1MB.txt"
source_size=$(stat -c %s "$source_file")
copies=$(((206000000 + source_size - 1) / source_size))
for ((i = 0; i < copies; i++)); do cat "$source_file"; done >"$scratch/206MB.txt"
for ((i = 0; i < 5; i++)); do cat "$scratch/206MB.txt"; done >"$scratch/1GB.txt"

ka=$(printf '\xca') te=$(printf '\xd2') es=$(printf '\xd1') i_=$(printf '\xc8') ve=$(printf '\xc2')
questions=(pattern rare "count 3" "count 5" "count 10")
# The command line of one tool for one question, file last.
command_for() {
  local tool=$1 question=$2 expression escaped core
  case $question in
    pattern)
      expression="^$ka.$te.. "
      escaped='^\xCA.\xD2.. '
      core=(--pattern "$ka-$te" 5)
      ;;
    rare)
      expression="^$es...$i_...$ve "
      escaped='^\xD1...\xC8...\xC2 '
      core=(--pattern "$es---$i_---$ve" 9)
      ;;
    count*)
      expression="^[^ ]{${question#count }} "
      escaped=$expression
      core=("${question#count }")
      ;;
  esac
  case $tool in
    core) cmd=("$search" "${core[@]}") ;;
    core1) cmd=("$search" --threads 1 "${core[@]}") ;;
    grep) cmd=(env LC_ALL=C grep -a -c -E "$expression") ;;
    # Bytes, not UTF-8: (?-u) and escapes for ripgrep, -U for ugrep.
    rg) cmd=(rg -a -c "(?-u)$escaped") ;;
    ugrep) cmd=(ugrep -a -c -U -E "$expression") ;;
    floor) cmd=("$floor") ;;
    floorN) cmd=("$floor" --threads "$threads") ;;
  esac
}

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Seconds for one run of cmd on file, its output through a pipe.
run_once() {
  local file=$1 start stop
  start=$EPOCHREALTIME
  # grep and its kin end with status 1 when they find nothing.
  "${cmd[@]}" "$file" | cat >/dev/null || true
  stop=$EPOCHREALTIME
  awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.4f\n", b - a }'
}

tools=(core core1 grep rg ugrep)
declare -A seconds memory found parts
for file in 1MB 206MB 1GB; do
  path="$scratch/$file.txt"
  cat "$path" >/dev/null
  # The threads the core searches this file on (1: not in parts), and so
  # the floor it is held to.
  command_for core "count 3"
  threads=$("${cmd[@]}" "$path" | sed -n 's/^threads: *//p')
  [ -n "$threads" ] || { echo "$search does not print its threads: rebuild it" >&2; exit 1; }
  parts[$file]=$threads
  for question in "${questions[@]}" floor; do
    declare -A times=()
    list=("${tools[@]}")
    if [ "$question" = floor ]; then
      list=(floor)
      [ "$threads" -gt 1 ] && list+=(floorN)
    fi
    for ((round = 0; round < rounds; round++)); do
      for tool in "${list[@]}"; do
        command_for "$tool" "$question"
        times[$tool]+="$(run_once "$path") "
      done
    done
    for tool in "${list[@]}"; do
      seconds[$file,$question,$tool]=$(tr ' ' '\n' <<<"${times[$tool]}" | grep . | median)
      command_for "$tool" "$question"
      kib=$({ /usr/bin/time -f %M "${cmd[@]}" "$path" 2>&1 >"$scratch/out" || true; } | tail -1)
      memory[$file,$question,$tool]=$kib
      if [ "$tool" = core ] || [ "$tool" = core1 ]; then
        found[$file,$question,$tool]=$(sed -n 's/^lines matched: *//p' "$scratch/out")
      elif [ "$tool" != floor ] && [ "$tool" != floorN ]; then
        found[$file,$question,$tool]=$(tail -1 "$scratch/out")
      fi
    done
    unset times
  done
done

ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

echo "$(grep -m1 'model name' /proc/cpuinfo | sed 's/.*: //'), $(nproc) cores; $(grep --version | head -1),"
echo "$(rg --version | head -1), $(ugrep --version | head -1 | cut -d' ' -f1-2); median of $rounds alternating rounds, ms"
echo
echo "The core's floor is read() on as many threads as it searches the file on (the file's"
echo "row says how many), the one-thread floor that of one reader from start to end."
echo
echo "| file | question | lines | core | core, 1 thread | GNU grep | ripgrep | ugrep | core ÷ grep | core ÷ ripgrep | core ÷ its floor | core ÷ 1-thread floor | core, 1 thread ÷ 1-thread floor |"
echo "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for file in 1MB 206MB 1GB; do
  base=${seconds[$file,floor,floor]}
  own=${seconds[$file,floor,floorN]:-$base}
  for question in "${questions[@]}"; do
    core=${seconds[$file,$question,core]}
    lines=${found[$file,$question,core]}
    for tool in core1 grep rg ugrep; do
      other=${found[$file,$question,$tool]:-0}
      [ "$other" = "$lines" ] || lines+=" ($tool $other)"
    done
    echo "| $file | $question | $lines | $(ms "$core") | $(ms "${seconds[$file,$question,core1]}") |" \
      "$(ms "${seconds[$file,$question,grep]}") |" \
      "$(ms "${seconds[$file,$question,rg]}") | $(ms "${seconds[$file,$question,ugrep]}") |" \
      "$(ratio "$core" "${seconds[$file,$question,grep]}") | $(ratio "$core" "${seconds[$file,$question,rg]}") |" \
      "$(ratio "$core" "$own") | $(ratio "$core" "$base") |" \
      "$(ratio "${seconds[$file,$question,core1]}" "$base") |"
  done
  unit=threads
  [ "${parts[$file]}" = 1 ] && unit=thread
  echo "| $file | read() floor | | $(ms "$own") (${parts[$file]} $unit) | $(ms "$base") | | | | | | | | |"
done
echo
echo "Peak memory (KiB, the largest over the questions):"
echo
echo "| file | core | core, 1 thread | GNU grep | ripgrep | ugrep | read() floor, 1 thread |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: |"
for file in 1MB 206MB 1GB; do
  row="| $file |"
  for tool in core core1 grep rg ugrep; do
    peak=0
    for question in "${questions[@]}"; do
      value=${memory[$file,$question,$tool]}
      [ "$value" -gt "$peak" ] && peak=$value
    done
    row+=" $peak |"
  done
  echo "$row ${memory[$file,floor,floor]} |"
done
