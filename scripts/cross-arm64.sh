#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Cross-compiles the search core for arm64 with Debian's
# g++-aarch64-linux-gnu in build-arm64/, with its tests (GoogleTest built
# from Debian's sources in /usr/src/googletest) and its benchmarks, checks
# that what came out is arm64 code, and runs the core's tests and
# search_bench under qemu-user-static. Only the core is built
# (LOTVIZA_CORE_ONLY): it needs nothing but the standard library. On arm64
# the scan has its NEON version beside the plain one, and the tests run
# both.
#
#   scripts/cross-arm64.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-arm64}
compiler=aarch64-linux-gnu-g++
sysroot=/usr/aarch64-linux-gnu
emulator=(qemu-aarch64-static -L "$sysroot")

missing=()
command -v "$compiler" >/dev/null || missing+=(g++-aarch64-linux-gnu)
command -v qemu-aarch64-static >/dev/null || missing+=(qemu-user-static)
[ -d /usr/src/googletest ] || missing+=(googletest)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

(cd "$root" && cmake --preset arm64 -B "$build")
cmake --build "$build"

# Every object of the library must be arm64 code.
library="$build/search/libsearch.a"
objects=$(aarch64-linux-gnu-objdump -f "$library" | grep -c 'file format elf64-littleaarch64')
others=$(aarch64-linux-gnu-objdump -f "$library" | grep 'file format' | grep -vc 'elf64-littleaarch64' || true)
if [ "$objects" -eq 0 ] || [ "$others" -ne 0 ]; then
  echo "$library: not all arm64 objects" >&2
  exit 1
fi
echo "arm64 search core: $library ($objects objects)"

# The core's tests, every scan path this build has among them (ctest runs
# them through the emulator). The tests that fork or time out on a FIFO run
# as they do natively.
ctest --test-dir "$build" --output-on-failure -j "${CTEST_JOBS:-6}"

# search_bench on the plain and the NEON path, on a dictionary of a few
# megabytes: the same lines on both (the timings say nothing, emulated).
sample="$build/bench-sample.txt"
if [ -r "$root/build/dictionaries/dic2.txt" ]; then
  cp "$root/build/dictionaries/dic2.txt" "$sample"
else
  for i in $(seq 20000); do printf '\xca\xce\xd2%03d \xea\xee\xf2\r\n\xca\xc0\xd2\xce\xca \xea\xe0\xf2\xee\xea\r\n' $((i % 1000)); done >"$sample"
fi
ka=$(printf '\xca')
te=$(printf '\xd2')
for question in "5" "--pattern $ka-$te 5"; do
  found=()
  for path in scalar neon; do
    # shellcheck disable=SC2086
    found+=("$("${emulator[@]}" "$build/bench/search_bench" --path $path $question "$sample" | sed -n 's/^lines matched: *//p')")
  done
  echo "arm64 search_bench ($question): plain ${found[0]} lines, NEON ${found[1]} lines"
  [ "${found[0]}" = "${found[1]}" ] || { echo "the paths disagree" >&2; exit 1; }
done
