// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The block scan shared by the vector versions of ScanLines. Each version
// includes this file and instantiates ScanBlocks with an Ops type of its
// own, declared in an unnamed namespace, so that every instantiation stays
// inside the file that was compiled for its instruction set.
//
// Ops::Load(p) loads the 64 bytes at p; Ops::Equal(bytes, c) and
// Ops::Below(bytes, c) turn them into a mask: bit i is set when byte i is c,
// or is below c (unsigned).
#pragma once

#include <cstdint>

#include "LineScan.h"

namespace lotviza::scan {

// Bit i: bit i + shift of the mask that runs on from current into next.
// shift is 0..63; next goes up in two steps so that neither is 64 wide.
inline std::uint64_t Ahead(std::uint64_t current, std::uint64_t next, unsigned shift) {
  return current >> shift | (next << 1) << (63 - shift);
}

// The masks of one block that the tests need, for Letters letters.
template <int Letters>
struct BlockMasks {
  std::uint64_t cr;
  std::uint64_t lf;
  std::uint64_t below33;
  std::uint64_t letters[Letters > 0 ? Letters : 1];
};

// The scan with the first Letters letters of the probe, a number known
// here so that every mask stays in a register. Further letters are left
// to the exact test: fewer conditions only let more lines through.
template <typename Ops, int Letters>
void ScanBlocksWith(const LineProbe& probe, const char* begin, const char* stop,
                    CandidateFunction found, void* context) {
  const auto* block = reinterpret_cast<const unsigned char*>(begin);
  const auto* const end = reinterpret_cast<const unsigned char*>(stop);
  const unsigned length = probe.length;
  unsigned char letterBytes[Letters > 0 ? Letters : 1];
  unsigned letterOffsets[Letters > 0 ? Letters : 1];
  for (int i = 0; i < Letters; ++i) {
    letterBytes[i] = probe.letters[i].byte;
    letterOffsets[i] = probe.letters[i].offset;
  }

  // The tests look up to 10 bytes past a line start, so each block is
  // judged with the masks of the block after it at hand.
  auto masksOf = [&letterBytes](const unsigned char* at) {
    const typename Ops::Bytes bytes = Ops::Load(at);
    BlockMasks<Letters> masks;
    masks.cr = Ops::Equal(bytes, '\r');
    masks.lf = Ops::Equal(bytes, '\n');
    masks.below33 = Ops::Below(bytes, 33);
    for (int i = 0; i < Letters; ++i) masks.letters[i] = Ops::Equal(bytes, letterBytes[i]);
    return masks;
  };
  BlockMasks<Letters> current = masksOf(block);

  // Bit 0 of the next block: a carriage return ended this one, or a
  // carriage return and line feed did.
  std::uint64_t carryAfterCr = 0;
  std::uint64_t carryAfterCrLf = 0;
  // The first byte starts a line whatever it is.
  std::uint64_t firstStart = 1;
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
      const BlockMasks<Letters> next = masksOf(block + 64 * (b + 1));
      const std::uint64_t afterCr = current.cr << 1 | carryAfterCr;
      const std::uint64_t afterCrLf = afterCr & current.lf;
      const std::uint64_t starts =
          (afterCr & ~current.lf) | afterCrLf << 1 | carryAfterCrLf | firstStart;
      carryAfterCr = current.cr >> 63;
      carryAfterCrLf = afterCrLf >> 63;
      firstStart = 0;

      std::uint64_t candidates = starts;
      if (length != 0) {
        candidates &= ~Ahead(current.below33, next.below33, length - 1) &
                      Ahead(current.below33, next.below33, length);
      }
      for (int i = 0; i < Letters; ++i) {
        candidates &= Ahead(current.letters[i], next.letters[i], letterOffsets[i]);
      }
      // Lines that start with a byte below 33 always go to the exact test.
      candidates |= starts & current.below33;
      batch[b] = candidates;
      anyCandidate |= candidates;
      current = next;
    }
    // Starts past stop, in the last block, are no lines of this run.
    if (left < 64 * blocks) batch[blocks - 1] &= (std::uint64_t{1} << (left % 64)) - 1;
    if (anyCandidate != 0) {
      for (std::size_t b = 0; b < blocks; ++b) {
        for (std::uint64_t candidates = batch[b]; candidates != 0; candidates &= candidates - 1) {
          found(context,
                reinterpret_cast<const char*>(block + 64 * b) + __builtin_ctzll(candidates));
        }
      }
    }
    block += 64 * blocks;
  }
}

template <typename Ops>
void ScanBlocks(const LineProbe& probe, const char* begin, const char* stop,
                CandidateFunction found, void* context) {
  switch (probe.letterCount) {
    case 0:
      return ScanBlocksWith<Ops, 0>(probe, begin, stop, found, context);
    case 1:
      return ScanBlocksWith<Ops, 1>(probe, begin, stop, found, context);
    case 2:
      return ScanBlocksWith<Ops, 2>(probe, begin, stop, found, context);
    default:
      return ScanBlocksWith<Ops, 3>(probe, begin, stop, found, context);
  }
}

}  // namespace lotviza::scan
