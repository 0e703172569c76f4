// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The versions of ScanLines, each defined in a file of its own
// (LineScanScalar.cpp, LineScanSse2.cpp, LineScanAvx2.cpp, LineScanNeon.cpp)
// and chosen among in LineScan.cpp. Which of the vector files a build has
// is decided by search/CMakeLists.txt, which defines LOTVIZA_SCAN_X86_64
// or LOTVIZA_SCAN_NEON for them.
#pragma once

#include "search/LineScan.h"

namespace lotviza::scan {

/// The plain scan over the lines of [begin, stop) that start before limit,
/// without looking for byte 26; returns where the first line at or past
/// limit (or stop) starts, or nullptr when found asked to stop. The vector
/// versions take the first 64 bytes of a run this way.
const char* ScanLinesUpTo(const LineProbe& probe, const char* begin, const char* stop,
                          const char* limit, CandidateFunction found, void* context);

// Each as ScanLines for its path.
const char* ScanLinesScalar(const LineProbe& probe, const char* begin, const char* stop,
                            CandidateFunction found, void* context);
#if LOTVIZA_SCAN_X86_64
const char* ScanLinesSse2(const LineProbe& probe, const char* begin, const char* stop,
                          CandidateFunction found, void* context);
const char* ScanLinesAvx2(const LineProbe& probe, const char* begin, const char* stop,
                          CandidateFunction found, void* context);
#endif
#if LOTVIZA_SCAN_NEON
const char* ScanLinesNeon(const LineProbe& probe, const char* begin, const char* stop,
                          CandidateFunction found, void* context);
#endif

}  // namespace lotviza::scan
