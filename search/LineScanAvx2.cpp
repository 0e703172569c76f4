// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// ScanLines on AVX2: two 32-byte vectors to a 64-byte block. This file
// alone is compiled for AVX2 and runs only where the processor has it;
// nothing in it has linkage but the one entry below, so no code built for
// AVX2 can stand in for the ordinary build's.
#include <immintrin.h>

#include <cstdint>

#include "LineScanKernel.h"

namespace lotviza::scan {

namespace {

struct Avx2Ops {
  static std::uint64_t Bits(__m256i low, __m256i high) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(low))) |
           static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(high))) << 32;
  }
  struct Bytes {
    __m256i v[2];
  };
  static __m256i Load1(const unsigned char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  }
  static Bytes Load(const unsigned char* p) { return Bytes{{Load1(p), Load1(p + 32)}}; }
  static std::uint64_t Equal(const Bytes& bytes, unsigned char byte) {
    const __m256i c = _mm256_set1_epi8(static_cast<char>(byte));
    return Bits(_mm256_cmpeq_epi8(bytes.v[0], c), _mm256_cmpeq_epi8(bytes.v[1], c));
  }
  static std::uint64_t Below(const Bytes& bytes, unsigned char byte) {
    const __m256i top = _mm256_set1_epi8(static_cast<char>(byte - 1));
    return Bits(_mm256_cmpeq_epi8(_mm256_min_epu8(bytes.v[0], top), bytes.v[0]),
                _mm256_cmpeq_epi8(_mm256_min_epu8(bytes.v[1], top), bytes.v[1]));
  }
};

}  // namespace

void ScanLinesAvx2(const LineProbe& probe, const char* begin, const char* stop,
                   CandidateFunction found, void* context) {
  ScanBlocks<Avx2Ops>(probe, begin, stop, found, context);
}

}  // namespace lotviza::scan
