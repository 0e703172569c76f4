#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT
#
# Cross-compiles the search core for arm64 with Debian's
# g++-aarch64-linux-gnu (installed when missing) in build-arm64/ and checks
# that what came out is arm64 code. Only the core is built
# (LOTVIZA_CORE_ONLY): it needs nothing but the standard library, and on
# arm64 it runs the plain scan.
#
#   scripts/cross-arm64.sh [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-arm64}
compiler=aarch64-linux-gnu-g++

if ! command -v "$compiler" >/dev/null; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends g++-aarch64-linux-gnu
fi

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64 \
  -DCMAKE_CXX_COMPILER="$compiler" -DLOTVIZA_CORE_ONLY=ON -DLOTVIZA_WERROR=ON \
  -DLOTVIZA_BUILD_TESTS=OFF -DLOTVIZA_BUILD_BENCH=OFF
cmake --build "$build" --target search

# Every object of the library must be arm64 code.
library="$build/search/libsearch.a"
objects=$(aarch64-linux-gnu-objdump -f "$library" | grep -c 'file format elf64-littleaarch64')
others=$(aarch64-linux-gnu-objdump -f "$library" | grep 'file format' | grep -vc 'elf64-littleaarch64' || true)
if [ "$objects" -eq 0 ] || [ "$others" -ne 0 ]; then
  echo "$library: not all arm64 objects" >&2
  exit 1
fi
echo "arm64 search core: $library ($objects objects)"
