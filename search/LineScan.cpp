// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The choice among the versions of the scan.
#include "search/LineScan.h"

#include "search/LineScanPaths.h"

namespace lotviza {

namespace {

// Picks the version of the line scan that runs. ScanLines turns Fastest into a concrete path,
// replaces one that cannot run here by Scalar, and calls that version with the other arguments
// unchanged. The processor's answer about AVX2 is kept after the first call.
bool ProcessorHasAvx2() {
#if LOTVIZA_SCAN_X86_64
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
      return LOTVIZA_SCAN_X86_64 != 0;
    case ScanPath::Avx2:
      return ProcessorHasAvx2();
    case ScanPath::Neon:
      return LOTVIZA_SCAN_NEON != 0;
  }
  return false;
}

ScanPath FastestScanPath() {
  // AVX2 goes first: such a processor has SSE2 too, so the other order would never reach it.
  if (ProcessorHasAvx2()) return ScanPath::Avx2;
  if (ScanPathAvailable(ScanPath::Sse2)) return ScanPath::Sse2;
  if (ScanPathAvailable(ScanPath::Neon)) return ScanPath::Neon;
  return ScanPath::Scalar;
}

const char* ScanLines(ScanPath path, const LineProbe& probe, const char* begin, const char* stop,
                      CandidateFunction found, void* context) {
  // Must come before the check below, which lets Fastest pass: left as it is, it would fall to the
  // default case and run the plain scan.
  if (path == ScanPath::Fastest) path = FastestScanPath();
  if (!ScanPathAvailable(path)) path = ScanPath::Scalar;
  switch (path) {
#if LOTVIZA_SCAN_X86_64
    case ScanPath::Avx2:
      return scan::ScanLinesAvx2(probe, begin, stop, found, context);
    case ScanPath::Sse2:
      return scan::ScanLinesSse2(probe, begin, stop, found, context);
#endif
#if LOTVIZA_SCAN_NEON
    case ScanPath::Neon:
      return scan::ScanLinesNeon(probe, begin, stop, found, context);
#endif
    default:
      return scan::ScanLinesScalar(probe, begin, stop, found, context);
  }
}

}  // namespace lotviza
