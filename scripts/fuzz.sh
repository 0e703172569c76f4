#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Лотвиза developers
# SPDX-License-Identifier: MIT

# Builds the libFuzzer targets with clang (both sanitizers on) in
# build-fuzz/ and runs each for a bounded time.
#
#   scripts/fuzz.sh [seconds] [target...]
#
# seconds: time per target, 60 unless given (FUZZ_SECONDS works as well).
# Targets: reader, letter_count, search_run; all three unless named.
#
# Each target starts from its seeds in fuzz/corpus/<target>/ and keeps what
# it finds in build-fuzz/corpus/<target>/, so later runs go on from there.
# A failing input is saved as build-fuzz/artifacts/<target>-crash-...; run
# the target on that file alone to see the report again. FUZZ_BUILD_DIR
# names another build directory.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds=${1:-${FUZZ_SECONDS:-60}}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(reader letter_count search_run)

(cd "$root" && cmake --preset fuzz -B "$build" >/dev/null)
cmake --build "$build" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

mkdir -p "$build/artifacts"
summary=()
status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/$target.log"
  mkdir -p "$corpus"
  echo "== fuzz_$target for ${seconds}s"
  # Standard input is /dev/null, as a program started from the desktop has
  # it; the whole-run target reads it when no dictionary is chosen.
  if "$build/fuzz/fuzz_$target" "$corpus" "$root/fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=1024 \
    -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" \
    </dev/null >"$log" 2>&1; then
    result=ok
  else
    result=FAILED
    status=1
    grep -a -E 'check failed|ERROR:|SUMMARY:|artifact' "$log" | head -20 || true
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  files=$(find "$corpus" -type f | wc -l)
  bytes=$(find "$corpus" -type f -printf '%s\n' | awk '{ s += $1 } END { print s + 0 }')
  summary+=("$(printf '%-13s %-6s %12s runs %8s/s %6s files %9s bytes' \
    "$target" "$result" "${runs:-?}" "${rate:-?}" "$files" "$bytes")")
done

echo "== fuzzing summary (${seconds}s per target; corpus in build-fuzz/corpus/)"
printf '%s\n' "${summary[@]}"
exit $status
