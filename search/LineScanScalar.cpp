// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The plain scan, a line at a time: its probe bytes, then the next carriage
// return.
#include <cstring>

#include "search/Format.h"
#include "search/LineScanPaths.h"

namespace lotviza::scan {

const char* ScanLinesUpTo(const LineProbe& probe, const char* begin, const char* stop,
                          const char* limit, CandidateFunction found, void* context) {
  const char* line = begin;
  while (line < stop && line < limit) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line);
    bool wanted = probe.Length == 0 || (bytes[probe.Length - 1] >= 33 && bytes[probe.Length] < 33);
    for (std::size_t i = 0; i < probe.LetterCount && wanted; ++i) {
      wanted = bytes[probe.Letters[i].Offset] == probe.Letters[i].Byte;
    }
    const char* lineEnd =
        static_cast<const char*>(std::memchr(line, format::CarriageReturn, stop - line));
    // A first byte below 33 always asks for the exact test.
    if ((wanted || bytes[0] < 33) && !found(context, line, lineEnd)) return nullptr;
    line = lineEnd + 1;
    if (line < stop && *line == format::LineFeed) ++line;
  }
  return line;
}

const char* ScanLinesScalar(const LineProbe& probe, const char* begin, const char* stop,
                            CandidateFunction found, void* context) {
  if (const void* endOfData = std::memchr(begin, format::EndOfData, stop - begin)) {
    return static_cast<const char*>(endOfData);
  }
  return ScanLinesUpTo(probe, begin, stop, stop, found, context) ? stop : nullptr;
}

}  // namespace lotviza::scan
