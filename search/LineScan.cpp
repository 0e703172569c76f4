// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "LineScan.h"

#include "LineScanKernel.h"

#include <cstring>

namespace lotviza {

namespace scan {

// A line at a time: its probe bytes, then the next carriage return.
const char* ScanLinesScalar(const LineProbe& probe, const char* begin, const char* stop,
                            const char* limit, CandidateFunction found, void* context) {
  const char* line = begin;
  while (line < stop && line < limit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    bool wanted = probe.length == 0 || (bytes[probe.length - 1] >= 33 && bytes[probe.length] < 33);
    for (std::size_t i = 0; i < probe.letterCount && wanted; ++i) {
      wanted = bytes[probe.letters[i].offset] == probe.letters[i].byte;
    }
    // A first byte below 33 always asks for the exact test.
    if ((wanted || bytes[0] < 33) && !found(context, line)) return nullptr;
    line = static_cast<const char*>(std::memchr(line, '\r', stop - line)) + 1;
    if (line < stop && *line == '\n') ++line;
  }
  return line;
}

#if defined(__x86_64__)
bool ScanLinesSse2(const LineProbe& probe, const char* begin, const char* stop,
                   CandidateFunction found, void* context);
bool ScanLinesAvx2(const LineProbe& probe, const char* begin, const char* stop,
                   CandidateFunction found, void* context);
#endif
}  // namespace scan

namespace {

bool ProcessorHasAvx2() {
#if defined(__x86_64__)
  static const bool has = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                          __builtin_cpu_supports("bmi2");
  return has;
#else
  return false;
#endif
}

}  // namespace

bool ScanPathAvailable(ScanPath path) {
  switch (path) {
    case ScanPath::Scalar:
    case ScanPath::Fastest:
      return true;
    case ScanPath::Sse2:
#if defined(__x86_64__)
      return true;
#else
      return false;
#endif
    case ScanPath::Avx2:
      return ProcessorHasAvx2();
  }
  return false;
}

ScanPath FastestScanPath() {
#if defined(__x86_64__)
  return ProcessorHasAvx2() ? ScanPath::Avx2 : ScanPath::Sse2;
#else
  return ScanPath::Scalar;
#endif
}

bool ScanLines(ScanPath path, const LineProbe& probe, const char* begin, const char* stop,
               CandidateFunction found, void* context) {
  if (path == ScanPath::Fastest) path = FastestScanPath();
#if defined(__x86_64__)
  if (path == ScanPath::Avx2 && ProcessorHasAvx2()) {
    return scan::ScanLinesAvx2(probe, begin, stop, found, context);
  }
  if (path == ScanPath::Sse2 || path == ScanPath::Avx2) {
    return scan::ScanLinesSse2(probe, begin, stop, found, context);
  }
#endif
  return scan::ScanLinesScalar(probe, begin, stop, stop, found, context) != nullptr;
}

}  // namespace lotviza
