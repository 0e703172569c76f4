#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Builds the search core and the window with clang under ThreadSanitizer in
# build-tsan/, and runs the tests where threads meet: the window's searches
# as jobs on a thread of their own (the busy window, the window under
# hostile input) and the large files searched in parts side by side
# (parts, changing and large dictionaries). The first report stops the
# program that made it, so its test fails.
#
#   scripts/tsan.sh [ctest arguments...]
#
# TSAN_BUILD_DIR names another build directory than build-tsan/; further
# CMake arguments (a lexicon tarball, say) can come in TSAN_CMAKE_ARGS.
#
# Qt and the system's D-Bus library are not built with ThreadSanitizer, so
# what their own threads do among themselves shows as races with no frame
# of this program's; scripts/tsan.supp lists those, by library frames only,
# so that a race on the program's own data still fails the run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${TSAN_BUILD_DIR:-$root/build-tsan}"

export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$root/scripts/tsan.supp:print_suppressions=0"

# The build runs test programs too (to list their tests), under the same
# options.
# shellcheck disable=SC2086
(cd "$root" && cmake --preset tsan -B "$build" ${TSAN_CMAKE_ARGS:-})
targets=(window_busy_test window_fault_test file_parts_test changing_dictionary_test
  large_dictionary_test)
cmake --build "$build" --target "${targets[@]}"

tests='^(window_busy_test|window_fault_test|FileParts\.|PartedFile\.|ChangingDictionary\.|LargeDictionary\.|.*/Changed(During|Between))'
ctest=(ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -R "$tests" "$@")
# The window's tests need a display; without one they get a virtual one.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  xvfb-run -a -s "-screen 0 1280x1024x24" "${ctest[@]}"
else
  "${ctest[@]}"
fi
