// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// Finding the lines worth a closer look in a run of whole lines, a block of
// bytes at a time.
//
// A search hands over the lines that lie whole in the reader's buffer. The
// scan walks their starts and hands back only the candidates: every line
// whose first byte is below 33 (its headword starts further in, so only the
// exact test can tell), and every other line whose bytes at fixed offsets
// from its start meet the conditions of a probe. The probe states only
// conditions that every fitting line meets, so a line left out cannot fit;
// the exact test then decides each candidate. Nothing is copied.
//
// The scan also looks for byte 26, which ends the data: a run that holds
// one hands over nothing and says where it is, so that the caller can cut
// the data there and scan the lines before it again.
//
// The scan comes in a plain version for every processor and in vector
// versions (SSE2 and AVX2 on x86-64, NEON on arm64) that turn 64-byte
// blocks into bit masks. All give the same candidates; tests and fuzzers
// run each.
#pragma once

#include <cstddef>
#include <cstdint>

namespace lotviza {

/// Which version of the scan runs.
enum class ScanPath : std::uint8_t {
  Scalar,   // a line at a time, on any processor
  Sse2,     // 64-byte blocks, x86-64 baseline
  Avx2,     // 64-byte blocks, x86-64 processors with AVX2
  Neon,     // 64-byte blocks, arm64
  Fastest,  // the fastest this processor runs
};

/// Whether this build and this processor can run path.
bool ScanPathAvailable(ScanPath path);
/// The path Fastest stands for here.
ScanPath FastestScanPath();

/// Conditions on the bytes of a line, at offsets from its start, that a
/// line with a first byte of 33 or above must meet to be a candidate.
struct LineProbe {
  struct Letter {
    std::uint8_t Offset;  // 0..MaxLetters - 1
    std::uint8_t Byte;
  };
  static constexpr std::size_t MaxLetters = 10;

  /// These bytes at these offsets, the rarest first: the vector versions
  /// pick line starts by the first two and check the others line by line.
  /// (A plain array: the vector files read it, and must not instantiate a
  /// library template that others link.)
  Letter Letters[MaxLetters]{};
  std::size_t LetterCount = 0;
  /// 1..MaxLetters: the byte at length - 1 is 33 or above and the byte at
  /// length is below 33. 0: no condition on the length.
  std::uint8_t Length = 0;

  void AddLetter(std::uint8_t offset, std::uint8_t byte) {
    Letters[LetterCount++] = Letter{offset, byte};
  }
};

/// Called with the start of every candidate line and, when the scan has
/// found it on its way, the line's carriage return (else nullptr); false
/// stops the scan.
using CandidateFunction = bool (*)(void* context, const char* lineStart, const char* lineEnd);

/// How many bytes past stop the scan may read (never past them into
/// unreadable memory: the reader's buffer has this much room after its end).
inline constexpr std::size_t ScanOverread = 128;

/// Hands every candidate among the lines of [begin, stop) to found, in
/// order, until found returns false. begin starts a line and stop - 1 is a
/// carriage return; a line feed right after a carriage return belongs to
/// the line end. The bytes from stop to stop + ScanOverread must be
/// readable. Returns stop when every line was looked at, nullptr when found
/// asked to stop, and the first byte 26 in [begin, stop) when there is one;
/// then no line was handed over.
const char* ScanLines(ScanPath path, const LineProbe& probe, const char* begin, const char* stop,
                      CandidateFunction found, void* context);

}  // namespace lotviza
