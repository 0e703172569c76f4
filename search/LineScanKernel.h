// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The block scan shared by the vector versions of ScanLines. Each version
// includes this file and instantiates ScanBlocks with an Ops type of its
// own, declared in an unnamed namespace, so that every instantiation stays
// inside the file that was compiled for its instruction set.
//
// Ops gives a vector of Ops::Width bytes and, per byte: Load (unaligned),
// Splat, Equal, AtMost (unsigned), And, AndNot (~a & b), Or, and Bits, the
// top bit of every byte as a mask.
#pragma once

#include <cstdint>

#include "LineScan.h"

namespace lotviza::scan {

/// The plain scan over the lines of [begin, stop) that start before limit;
/// returns where the first line at or past limit (or stop) starts, or
/// nullptr when found asked to stop.
const char* ScanLinesScalar(const LineProbe& probe, const char* begin, const char* stop,
                            const char* limit, CandidateFunction found, void* context);

// The whole test of the bytes at p, one vector wide: bit i is set when a
// line starts at p + i and is a candidate. Every line start in the run but
// its first has the line end before it, so a start is found from the two
// bytes before it: a carriage return not followed by a line feed, or a
// carriage return and line feed.
template <typename Ops, int Letters, bool HasLength>
struct VectorTest {
  using Vector = typename Ops::Vector;
  Vector cr = Ops::Splat('\r');
  Vector lf = Ops::Splat('\n');
  Vector at32 = Ops::Splat(32);
  Vector letterBytes[Letters > 0 ? Letters : 1];
  unsigned letterOffsets[Letters > 0 ? Letters : 1];
  unsigned length;

  explicit VectorTest(const LineProbe& probe) : length(probe.length) {
    for (int i = 0; i < Letters; ++i) {
      letterBytes[i] = Ops::Splat(probe.letters[i].byte);
      letterOffsets[i] = probe.letters[i].offset;
    }
  }

  std::uint64_t operator()(const unsigned char* p) const {
    const Vector here = Ops::Load(p);
    const Vector back1 = Ops::Load(p - 1);
    const Vector back2 = Ops::Load(p - 2);
    const Vector starts = Ops::Or(Ops::AndNot(Ops::Equal(here, lf), Ops::Equal(back1, cr)),
                                  Ops::And(Ops::Equal(back1, lf), Ops::Equal(back2, cr)));
    // Lines that start with a byte below 33 always go to the exact test.
    Vector wanted = Ops::AtMost(here, at32);
    if constexpr (HasLength || Letters > 0) {
      Vector fits;
      if constexpr (HasLength) {
        fits = Ops::AndNot(Ops::AtMost(Ops::Load(p + length - 1), at32),
                           Ops::AtMost(Ops::Load(p + length), at32));
      }
      for (int i = 0; i < Letters; ++i) {
        const Vector letter = Ops::Equal(Ops::Load(p + letterOffsets[i]), letterBytes[i]);
        fits = HasLength || i > 0 ? Ops::And(fits, letter) : letter;
      }
      wanted = Ops::Or(wanted, fits);
    } else {
      wanted = starts;
    }
    return Ops::Bits(Ops::And(starts, wanted));
  }
};

// The scan with the first Letters letters of the probe, a number known
// here so that every vector stays in a register. Further letters are left
// to the exact test: fewer conditions only let more lines through.
template <typename Ops, int Letters, bool HasLength>
bool ScanBlocksWith(const LineProbe& probe, const char* begin, const char* stop,
                    CandidateFunction found, void* context) {
  // The first 64 bytes go the plain way: the line starting at begin has
  // no line end before it, and the vector test looks two bytes back.
  const char* const head = stop - begin > 64 ? begin + 64 : stop;
  if (ScanLinesScalar(probe, begin, stop, head, found, context) == nullptr) return false;

  const VectorTest<Ops, Letters, HasLength> test(probe);
  const auto* block = reinterpret_cast<const unsigned char*>(head);
  const auto* const end = reinterpret_cast<const unsigned char*>(stop);
  // The candidates of a batch of blocks are gathered first and handed over
  // after it, so that the block loop calls nothing and keeps its values in
  // registers.
  constexpr std::size_t BatchBlocks = 64;
  std::uint64_t batch[BatchBlocks];
  while (block < end) {
    const auto left = static_cast<std::size_t>(end - block);
    const std::size_t blocks = left / 64 < BatchBlocks ? (left + 63) / 64 : BatchBlocks;
    std::uint64_t anyCandidate = 0;
    for (std::size_t b = 0; b < blocks; ++b) {
      const unsigned char* at = block + 64 * b;
      std::uint64_t candidates = 0;
      for (int part = 0; part < 64 / Ops::Width; ++part) {
        candidates |= test(at + part * Ops::Width) << (part * Ops::Width);
      }
      batch[b] = candidates;
      anyCandidate |= candidates;
    }
    // Starts past stop, in the last block, are no lines of this run.
    if (left < 64 * blocks) batch[blocks - 1] &= (std::uint64_t{1} << (left % 64)) - 1;
    if (anyCandidate != 0) {
      for (std::size_t b = 0; b < blocks; ++b) {
        for (std::uint64_t candidates = batch[b]; candidates != 0; candidates &= candidates - 1) {
          if (!found(context,
                     reinterpret_cast<const char*>(block + 64 * b) + __builtin_ctzll(candidates)))
            return false;
        }
      }
    }
    block += 64 * blocks;
  }
  return true;
}

template <typename Ops>
bool ScanBlocks(const LineProbe& probe, const char* begin, const char* stop,
                CandidateFunction found, void* context) {
  const bool hasLength = probe.length != 0;
  switch (probe.letterCount) {
    case 0:
      return hasLength ? ScanBlocksWith<Ops, 0, true>(probe, begin, stop, found, context)
                       : ScanBlocksWith<Ops, 0, false>(probe, begin, stop, found, context);
    case 1:
      return hasLength ? ScanBlocksWith<Ops, 1, true>(probe, begin, stop, found, context)
                       : ScanBlocksWith<Ops, 1, false>(probe, begin, stop, found, context);
    case 2:
      return hasLength ? ScanBlocksWith<Ops, 2, true>(probe, begin, stop, found, context)
                       : ScanBlocksWith<Ops, 2, false>(probe, begin, stop, found, context);
    default:
      return hasLength ? ScanBlocksWith<Ops, 3, true>(probe, begin, stop, found, context)
                       : ScanBlocksWith<Ops, 3, false>(probe, begin, stop, found, context);
  }
}

}  // namespace lotviza::scan
