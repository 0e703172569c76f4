// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// ScanLines on SSE2, which every x86-64 processor has: four 16-byte
// vectors to a 64-byte block.
#include <emmintrin.h>

#include <cstdint>

#include "LineScanKernel.h"

namespace lotviza::scan {

namespace {

struct Sse2Ops {
  static std::uint64_t Bits(__m128i a, __m128i b, __m128i c, __m128i d) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(a))) |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(b))) << 16 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(c))) << 32 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(d))) << 48;
  }
  struct Bytes {
    __m128i v[4];
  };
  static __m128i Load1(const unsigned char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  }
  static Bytes Load(const unsigned char* p) {
    return Bytes{{Load1(p), Load1(p + 16), Load1(p + 32), Load1(p + 48)}};
  }
  static std::uint64_t Equal(const Bytes& bytes, unsigned char byte) {
    const __m128i c = _mm_set1_epi8(static_cast<char>(byte));
    return Bits(_mm_cmpeq_epi8(bytes.v[0], c), _mm_cmpeq_epi8(bytes.v[1], c),
                _mm_cmpeq_epi8(bytes.v[2], c), _mm_cmpeq_epi8(bytes.v[3], c));
  }
  static std::uint64_t Below(const Bytes& bytes, unsigned char byte) {
    const __m128i top = _mm_set1_epi8(static_cast<char>(byte - 1));
    return Bits(_mm_cmpeq_epi8(_mm_min_epu8(bytes.v[0], top), bytes.v[0]),
                _mm_cmpeq_epi8(_mm_min_epu8(bytes.v[1], top), bytes.v[1]),
                _mm_cmpeq_epi8(_mm_min_epu8(bytes.v[2], top), bytes.v[2]),
                _mm_cmpeq_epi8(_mm_min_epu8(bytes.v[3], top), bytes.v[3]));
  }
};

}  // namespace

void ScanLinesSse2(const LineProbe& probe, const char* begin, const char* stop,
                   CandidateFunction found, void* context) {
  ScanBlocks<Sse2Ops>(probe, begin, stop, found, context);
}

}  // namespace lotviza::scan
