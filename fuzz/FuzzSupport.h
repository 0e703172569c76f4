// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the fuzz targets share: the byte source in memory that stands in for
// the system under DictionaryReader and the plain model of the dictionary
// rules (both tests/support), the check that stops a run, and the choice
// of scan path.
//
// Every byte the reader reads comes from the fuzz input, in reads of sizes
// the input chooses, so that every place where a read ends falls somewhere
// in a line: before a carriage return, between it and its line feed, on
// byte 26, in the middle of an over-long line. Nothing is written to disk.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "DictionaryModel.h"
#include "MemorySource.h"
#include "search/LineScan.h"

/// Stops the run with a report when cond does not hold.
#define FUZZ_CHECK(cond)                                                              \
  do {                                                                                \
    if (!(cond)) {                                                                    \
      std::fprintf(stderr, "check failed: %s at %s:%d\n", #cond, __FILE__, __LINE__); \
      std::abort();                                                                   \
    }                                                                                 \
  } while (false)

namespace lotviza::fuzz {

using testing::MemorySource;
using testing::NeverFails;

/// The scan path an input asks for: 0 the fastest, 1 the plain one, 2 SSE2
/// (NEON on arm64), 3 AVX2; one the processor lacks falls back to the plain
/// one.
inline ScanPath PathFromBits(unsigned bits) {
  static constexpr ScanPath paths[] = {ScanPath::Fastest, ScanPath::Scalar, ScanPath::Sse2,
                                       ScanPath::Avx2};
  ScanPath path = paths[bits & 3];
  if (path == ScanPath::Sse2 && !ScanPathAvailable(path)) path = ScanPath::Neon;
  return ScanPathAvailable(path) ? path : ScanPath::Scalar;
}

}  // namespace lotviza::fuzz
