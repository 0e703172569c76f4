// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// ScanLines on SSE2, which every x86-64 processor has: four 16-byte
// vectors to a 64-byte block.
#include <emmintrin.h>

#include <cstdint>

#include "search/LineScanKernel.h"

namespace lotviza::scan {

namespace {

struct Sse2Ops {
  using Vector = __m128i;
  static constexpr int Width = 16;
  static Vector Load(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
  }
  static Vector Splat(unsigned char byte) { return _mm_set1_epi8(static_cast<char>(byte)); }
  static Vector Equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
  static Vector AtMost(Vector a, Vector top) { return _mm_cmpeq_epi8(_mm_min_epu8(a, top), a); }
  static Vector And(Vector a, Vector b) { return _mm_and_si128(a, b); }
  static Vector AndNot(Vector a, Vector b) { return _mm_andnot_si128(a, b); }
  static Vector Or(Vector a, Vector b) { return _mm_or_si128(a, b); }
  static std::uint64_t Bits(Vector v) { return static_cast<std::uint16_t>(_mm_movemask_epi8(v)); }
};

}  // namespace

const char* ScanLinesSse2(const LineProbe& probe, const char* begin, const char* stop,
                          CandidateFunction found, void* context) {
  return ScanBlocks<Sse2Ops>(probe, begin, stop, found, context);
}

}  // namespace lotviza::scan
