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
//
// A run is scanned in two passes: the first turns every 64-byte block into
// a mask of candidate line starts and looks for byte 26 on the way; only
// when there is none does the second hand the candidates over. The masks
// of a whole reader's buffer fit in 8 KiB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "search/Format.h"
#include "search/LineScanPaths.h"

namespace lotviza::scan {

inline constexpr std::size_t BlockBytes = 64;
// Blocks whose masks are kept at once: a run as long as the reader's
// buffer (64 KiB) and the part of a block past its end. A longer run is
// looked at for byte 26 first and handed over a part at a time.
inline constexpr std::size_t BatchBlocks = 64 * 1024 / BlockBytes + 1;

// Line starts found exactly, from the two bytes before each: a carriage
// return not followed by a line feed, or a carriage return and line feed.
// Every line start in the run but its first has the line end before it.
// For the count question: the length condition, by shifted loads. The
// starts of all lines are kept too, so that a candidate's line end is
// known without looking for it.
template <typename Ops, bool HasLength>
struct StartTest {
  using Vector = typename Ops::Vector;
  static constexpr bool Approximate = false;
  static constexpr bool FindsLineEnds = true;
  Vector cr = Ops::Splat(format::CarriageReturn);
  Vector lf = Ops::Splat(format::LineFeed);
  Vector at32 = Ops::Splat(32);
  Vector endOfData = Ops::Splat(format::EndOfData);
  unsigned length;

  explicit StartTest(const LineProbe& probe) : length(probe.Length) {}

  std::uint64_t operator()(const unsigned char* p, Vector& ends, std::uint64_t& lineStarts) const {
    const Vector here = Ops::Load(p);
    const Vector back1 = Ops::Load(p - 1);
    const Vector back2 = Ops::Load(p - 2);
    ends = Ops::Or(ends, Ops::Equal(here, endOfData));
    const Vector starts = Ops::Or(Ops::AndNot(Ops::Equal(here, lf), Ops::Equal(back1, cr)),
                                  Ops::And(Ops::Equal(back1, lf), Ops::Equal(back2, cr)));
    lineStarts = Ops::Bits(starts);
    if constexpr (!HasLength) return lineStarts;
    // Lines that start with a byte below 33 always go to the exact test.
    const Vector fits = Ops::AndNot(Ops::AtMost(Ops::Load(p + length - 1), at32),
                                    Ops::AtMost(Ops::Load(p + length), at32));
    return Ops::Bits(Ops::And(starts, Ops::Or(Ops::AtMost(here, at32), fits)));
  }
};

// For patterns: the bytes that follow a line end and carry the probe's
// first Letters letters (the rarest), or that are below 33. This keeps
// every candidate and a few more (a line feed that ends no line); each is
// then checked exactly, line by line (Keep).
template <typename Ops, int Letters>
struct LetterTest {
  using Vector = typename Ops::Vector;
  static constexpr bool Approximate = true;
  static constexpr bool FindsLineEnds = false;
  Vector cr = Ops::Splat(format::CarriageReturn);
  Vector lf = Ops::Splat(format::LineFeed);
  Vector at32 = Ops::Splat(32);
  Vector endOfData = Ops::Splat(format::EndOfData);
  Vector letterBytes[Letters];
  unsigned letterOffsets[Letters];

  explicit LetterTest(const LineProbe& probe) {
    for (int i = 0; i < Letters; ++i) {
      letterBytes[i] = Ops::Splat(probe.Letters[i].Byte);
      letterOffsets[i] = probe.Letters[i].Offset;
    }
  }

  std::uint64_t operator()(const unsigned char* p, Vector& ends, std::uint64_t&) const {
    const Vector here = Ops::Load(p);
    const Vector back1 = Ops::Load(p - 1);
    ends = Ops::Or(ends, Ops::Equal(here, endOfData));
    const Vector afterCr = Ops::Equal(back1, cr);
    const Vector afterEnd = Ops::Or(afterCr, Ops::Equal(back1, lf));
    // Below 33, but not the line feed of a carriage return and line feed.
    const Vector blank =
        Ops::AndNot(Ops::And(afterCr, Ops::Equal(here, lf)), Ops::AtMost(here, at32));
    Vector letters = Ops::Equal(Ops::Load(p + letterOffsets[0]), letterBytes[0]);
    for (int i = 1; i < Letters; ++i) {
      letters = Ops::And(letters, Ops::Equal(Ops::Load(p + letterOffsets[i]), letterBytes[i]));
    }
    return Ops::Bits(Ops::And(afterEnd, Ops::Or(letters, blank)));
  }

  // The exact test of the plain scan on a byte the vector test let through.
  static bool Keep(const LineProbe& probe, const unsigned char* q) {
    if (!format::StartsLine(q[-2], q[-1], q[0])) return false;
    if (q[0] < 33) return true;
    if (probe.Length != 0 && !(q[probe.Length - 1] >= 33 && q[probe.Length] < 33)) return false;
    for (std::size_t i = Letters; i < probe.LetterCount; ++i) {
      if (q[probe.Letters[i].Offset] != probe.Letters[i].Byte) return false;
    }
    return true;
  }
};

template <typename Ops, typename Test>
const char* ScanBlocksWith(const LineProbe& probe, const char* begin, const char* stop,
                           CandidateFunction found, void* context) {
  // The first 64 bytes go the plain way: the line starting at begin has
  // no line end before it, and the vector test looks two bytes back.
  const char* const head = stop - begin > 64 ? begin + 64 : stop;
  if (const void* endOfData = std::memchr(begin, format::EndOfData, head - begin)) {
    return static_cast<const char*>(endOfData);
  }
  const auto* block = reinterpret_cast<const unsigned char*>(head);
  const auto* const end = reinterpret_cast<const unsigned char*>(stop);
  const bool oneBatch = static_cast<std::size_t>(end - block) <= BatchBlocks * BlockBytes;
  if (!oneBatch) {
    if (const void* endOfData = std::memchr(head, format::EndOfData, stop - head)) {
      return static_cast<const char*>(endOfData);
    }
  }

  const Test test(probe);
  // The block loop calls nothing and keeps its values in registers; the
  // candidates are handed over after it.
  std::uint64_t batch[BatchBlocks];
  // Every line start, where the test keeps them.
  std::uint64_t starts[Test::FindsLineEnds ? BatchBlocks : 1];
  bool headDone = false;
  while (block < end || !headDone) {
    const auto left = static_cast<std::size_t>(end - block);
    const std::size_t blocks = left / BlockBytes < BatchBlocks ? (left + 63) / 64 : BatchBlocks;
    typename Ops::Vector ends = Ops::Splat(0);
    for (std::size_t b = 0; b < blocks; ++b) {
      const unsigned char* at = block + BlockBytes * b;
      std::uint64_t candidates = 0;
      std::uint64_t lineStarts = 0;
      for (int part = 0; part < 64 / Ops::Width; ++part) {
        std::uint64_t partStarts = 0;
        candidates |= test(at + part * Ops::Width, ends, partStarts) << (part * Ops::Width);
        lineStarts |= partStarts << (part * Ops::Width);
      }
      batch[b] = candidates;
      if constexpr (Test::FindsLineEnds) starts[b] = lineStarts;
    }
    // The blocks' last bytes may lie past stop: a byte 26 there is no
    // byte of this run.
    if (oneBatch && Ops::Bits(ends) != 0) {
      if (const void* endOfData = std::memchr(head, format::EndOfData, stop - head)) {
        return static_cast<const char*>(endOfData);
      }
    }
    if (!headDone) {
      if (ScanLinesUpTo(probe, begin, stop, head, found, context) == nullptr) return nullptr;
      headDone = true;
    }
    // Starts past stop, in the last block, are no lines of this run.
    const bool lastBatch = left <= BlockBytes * blocks;
    if (blocks > 0 && left < BlockBytes * blocks) {
      const std::uint64_t inRun = (std::uint64_t{1} << (left % 64)) - 1;
      batch[blocks - 1] &= inRun;
      if constexpr (Test::FindsLineEnds) starts[blocks - 1] &= inRun;
    }
    for (std::size_t b = 0; b < blocks; ++b) {
      for (std::uint64_t candidates = batch[b]; candidates != 0; candidates &= candidates - 1) {
        const unsigned bit = static_cast<unsigned>(__builtin_ctzll(candidates));
        const unsigned char* line = block + BlockBytes * b + bit;
        if constexpr (Test::Approximate) {
          if (!Test::Keep(probe, line)) continue;
        }
        // The line ends before the next line's start: its carriage return
        // is the byte before, or the one before a line feed. The last line
        // of the run ends at stop - 1; past this batch it is not known.
        const char* lineEnd = nullptr;
        if constexpr (Test::FindsLineEnds) {
          std::uint64_t later = starts[b] & (~std::uint64_t{0} << bit << 1);
          std::size_t at = b;
          while (later == 0 && ++at < blocks) later = starts[at];
          if (later != 0) {
            const auto* next =
                reinterpret_cast<const char*>(block + BlockBytes * at + __builtin_ctzll(later));
            lineEnd = next[-1] == format::CarriageReturn ? next - 1 : next - 2;
          } else if (lastBatch) {
            lineEnd = stop - 1;
          }
        }
        if (!found(context, reinterpret_cast<const char*>(line), lineEnd)) return nullptr;
      }
    }
    block += BlockBytes * blocks;
  }
  return stop;
}

template <typename Ops>
const char* ScanBlocks(const LineProbe& probe, const char* begin, const char* stop,
                       CandidateFunction found, void* context) {
  switch (probe.LetterCount) {
    case 0:
      return probe.Length != 0
                 ? ScanBlocksWith<Ops, StartTest<Ops, true>>(probe, begin, stop, found, context)
                 : ScanBlocksWith<Ops, StartTest<Ops, false>>(probe, begin, stop, found, context);
    case 1:
      return ScanBlocksWith<Ops, LetterTest<Ops, 1>>(probe, begin, stop, found, context);
    default:
      return ScanBlocksWith<Ops, LetterTest<Ops, 2>>(probe, begin, stop, found, context);
  }
}

}  // namespace lotviza::scan
