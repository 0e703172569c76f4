// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// ScanLines on NEON, which every arm64 processor has: four 16-byte vectors
// to a 64-byte block. NEON has no instruction that gathers the top bit of
// every byte, so Bits weighs each byte's bit and adds them up per half.
#include <arm_neon.h>

#include <cstdint>

#include "search/LineScanKernel.h"

namespace lotviza::scan {

namespace {

struct NeonOps {
  using Vector = uint8x16_t;
  static constexpr int Width = 16;
  static Vector Load(const unsigned char* p) { return vld1q_u8(p); }
  static Vector Splat(unsigned char byte) { return vdupq_n_u8(byte); }
  static Vector Equal(Vector a, Vector b) { return vceqq_u8(a, b); }
  static Vector AtMost(Vector a, Vector top) { return vcleq_u8(a, top); }
  static Vector And(Vector a, Vector b) { return vandq_u8(a, b); }
  static Vector AndNot(Vector a, Vector b) { return vbicq_u8(b, a); }
  static Vector Or(Vector a, Vector b) { return vorrq_u8(a, b); }
  static std::uint64_t Bits(Vector v) {
    const Vector weights = {1, 2, 4, 8, 16, 32, 64, 128, 1, 2, 4, 8, 16, 32, 64, 128};
    const Vector weighed = vandq_u8(v, weights);
    return vaddv_u8(vget_low_u8(weighed)) |
           static_cast<std::uint64_t>(vaddv_u8(vget_high_u8(weighed))) << 8;
  }
};

}  // namespace

const char* ScanLinesNeon(const LineProbe& probe, const char* begin, const char* stop,
                          CandidateFunction found, void* context) {
  return ScanBlocks<NeonOps>(probe, begin, stop, found, context);
}

}  // namespace lotviza::scan
