#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Builds everything with clang under AddressSanitizer (LeakSanitizer
# included) and UndefinedBehaviorSanitizer in build-asan/, and runs the
# whole test suite there, the window's tests included. The first report of
# any sanitizer stops the program that made it, so its test fails.
#
#   scripts/sanitize.sh [ctest arguments...]
#
# SANITIZE_BUILD_DIR names another build directory than build-asan/.
#
# Leaks that are the window toolkit's own, at exit, are listed with their
# reasons in scripts/lsan.supp; nothing of the program's own is.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${SANITIZE_BUILD_DIR:-$root/build-asan}"

export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp":print_suppressions=0

# The build runs test programs too (to list their tests), under the same
# options.
(cd "$root" && cmake --preset asan -B "$build")
cmake --build "$build"

ctest=(ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@")
# The window's tests need a display; without one they get a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest[@]}"
else
  "${ctest[@]}"
fi
