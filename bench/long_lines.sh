#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Long lines in a large dictionary: the core as the program runs it (the
# file in parts side by side) against the core on one thread, by time,
# peak memory and the reads it makes, on the shapes that once cost parted
# searches most:
#   one 2 MiB line near the start of a 206 MB and a 1 GB dictionary
#   (count 11, which finds many lines), and
#   1 GB of lines of 10, 100, 400 and 900 KiB each (count 5).
#
#   bench/long_lines.sh [SOURCE [BUILD_DIR [ROUNDS]]]
#
# SOURCE: a dictionary in Windows-1251 with CR LF line ends
# (build/dictionaries/dic1.txt unless given), repeated to make the first two
# files. BUILD_DIR: where search_bench was built (build/). ROUNDS: 3 unless
# given; each figure is the median. The files are made in a scratch folder
# under TMPDIR (about 3.5 GB) and removed at the end. The read calls
# (read and pread, as search_bench reports them) are those of one round.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source_file=${1:-$root/build/dictionaries/dic1.txt}
build=${2:-$root/build}
rounds=${3:-3}
search="$build/bench/search_bench"
[ -x "$search" ] || { echo "$search is not built" >&2; exit 1; }
[ -r "$source_file" ] || { echo "$source_file cannot be read" >&2; exit 1; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/lotviza-long-lines.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

python3 - "$source_file" "$scratch" <<'PY'
import sys
source, scratch = sys.argv[1], sys.argv[2]
data = open(source, 'rb').read()
data = data[:data.rfind(b'\r\n') + 2]
long_line = 'ДЛИННАЯСТРОКА '.encode('cp1251') + b'x' * (2 * 1024 * 1024) + b'\r\n'
for name, size in (('2MiB-line-206MB.txt', 206_000_000), ('2MiB-line-1GB.txt', 1_030_000_000)):
    with open(f'{scratch}/{name}', 'wb') as out:
        out.write(data[:data.find(b'\r\n', 1_000_000) + 2])
        out.write(long_line)
        written = 1_000_000 + len(long_line)
        while written < size:
            out.write(data)
            written += len(data)
for kib in (10, 100, 400, 900):
    lines = b''.join(word.encode('cp1251') + b' ' + b'y' * (kib * 1024 - len(word) - 3) + b'\r\n'
                     for word in ('КОШКА', 'КОТ', 'КВОТА', 'ТОСКАНА'))
    with open(f'{scratch}/{kib}KiB-lines-1GB.txt', 'wb') as out:
        for _ in range(1_073_741_824 // len(lines)):
            out.write(lines)
PY

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# search_bench's option for a mode: one reader, or parts as the program
# makes them.
mode() { [ "$1" = one ] && echo "--threads 1" || true; }

# One figure of one run: seconds or peak memory (KiB).
run() {
  local threads=$1 count=$2 file=$3 field=$4
  # shellcheck disable=SC2046
  "$search" $(mode "$threads") "$count" "$file" |
    awk -v f="$field" '$0 ~ f { print $(NF - (f == "peak" ? 1 : 0)) }'
}

printf '%-22s %5s  %-7s %9s %12s %10s\n' file count threads seconds "peak KiB" reads
for spec in 2MiB-line-206MB.txt:11 2MiB-line-1GB.txt:11 10KiB-lines-1GB.txt:5 \
  100KiB-lines-1GB.txt:5 400KiB-lines-1GB.txt:5 900KiB-lines-1GB.txt:5; do
  file=$scratch/${spec%%:*}
  count=${spec##*:}
  cat "$file" >/dev/null  # into the page cache
  for threads in one parts; do
    seconds=$(for _ in $(seq "$rounds"); do run "$threads" "$count" "$file" seconds; done | median)
    peak=$(for _ in $(seq "$rounds"); do run "$threads" "$count" "$file" peak; done | median)
    reads=$(run "$threads" "$count" "$file" "read calls")
    printf '%-22s %5s  %-7s %9s %12s %10s\n' "${spec%%:*}" "$count" \
      "$threads" "$seconds" "$peak" "$reads"
  done
done
