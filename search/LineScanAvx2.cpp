// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// ScanLines on AVX2: two 32-byte vectors to a 64-byte block. This file
// alone is compiled for AVX2 and runs only where the processor has it;
// nothing in it has linkage but the one entry below, so no code built for
// AVX2 can stand in for the ordinary build's.
#include <immintrin.h>

#include <cstdint>

#include "search/LineScanKernel.h"

namespace lotviza::scan {

namespace {

struct Avx2Ops {
  using Vector = __m256i;
  static constexpr int Width = 32;
  static Vector Load(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Vector*>(p));
  }
  static Vector Splat(unsigned char byte) { return _mm256_set1_epi8(static_cast<char>(byte)); }
  static Vector Equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
  static Vector AtMost(Vector a, Vector top) {
    return _mm256_cmpeq_epi8(_mm256_min_epu8(a, top), a);
  }
  static Vector And(Vector a, Vector b) { return _mm256_and_si256(a, b); }
  static Vector AndNot(Vector a, Vector b) { return _mm256_andnot_si256(a, b); }
  static Vector Or(Vector a, Vector b) { return _mm256_or_si256(a, b); }
  static std::uint64_t Bits(Vector v) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
  }
};

}  // namespace

const char* ScanLinesAvx2(const LineProbe& probe, const char* begin, const char* stop,
                          CandidateFunction found, void* context) {
  return ScanBlocks<Avx2Ops>(probe, begin, stop, found, context);
}

}  // namespace lotviza::scan
