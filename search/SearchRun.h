// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The two searches and the run they share.
//
// A run resolves the wanted number of letters from the query, opens the
// chosen dictionary, tests line after line and hands every fitting line,
// whole, to the sink at once, then closes the dictionary. A sink that says
// stop ends the run there, as an ordinary end. A failure ends the run where
// it happens, after the dictionary has been closed; lines handed over
// before it stay with the sink. The window supplies the sink and the
// prompt; the core never shows anything itself.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "DictionaryReader.h"
#include "QueryState.h"

namespace lotviza {

/// Where the lines found go, one after another.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  /// Adds text as a new last line; false asks the run to stop at once.
  virtual bool AppendLine(std::string_view text) = 0;
};

/// Shows a message and returns once the user has acknowledged it.
class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual void Show(std::string_view text) = 0;
};

/// The working values of a run. It outlives the runs, but every run sets a
/// value before it reads it.
///
/// A run looks at most lines where they lie in the reader's buffer and
/// decides them from a few of their bytes; only a line that is handed to
/// the sink, or that has to be read across the buffer's edge, passes
/// through LineBuffer, Headword, HeadwordLength and LineMatches, which then
/// hold that line's values.
struct SearchWork {
  SearchWork() = default;
  /// source replaces read(2) for the dictionary; tests and fuzzers hand in
  /// their own. It must outlive the working values.
  explicit SearchWork(ByteSource& source) : Dictionary(&source) {}

  std::int32_t LetterCount = 0;
  ShortString<11> DictionaryName;
  LineText LineBuffer;
  HeadwordText Headword;
  int HeadwordLength = 0;
  /// Positions 1..11; index 0 is unused. Kept with the other named working
  /// values of a run, but no run fills it: the pattern test compares a
  /// headword's bytes with the letters directly, and nothing reads a
  /// result per position.
  std::array<bool, 12> PositionFlags{};
  bool LineMatches = false;

  /// Which version of the line scan runs; the fastest unless a test asks
  /// for another.
  ScanPath Path = ScanPath::Fastest;

  /// The dictionary file, open only during a run.
  DictionaryReader Dictionary;
};

/// The count used when the count box is empty: no headword is that long.
inline constexpr std::int32_t UnsetLetterCount = 100;

/// The value of a count text, or nothing when it is not one of the accepted
/// forms: an optional sign and decimal digits within 32 bits, or "$", "x",
/// "X", "0x", "0X" and at most 8 significant hexadecimal digits taken as
/// two's complement.
std::optional<std::int32_t> ParseLetterCount(std::string_view text);

/// Sets work.LetterCount from query.CountText, asking first through prompt
/// when the count is empty. Throws ConversionError and then leaves
/// LetterCount as it was.
void ResolveLetterCount(const QueryState& query, SearchWork& work, Prompt& prompt);

/// Marks the empty slots within the wanted length free ("-").
void FillWildcards(QueryState& query, const SearchWork& work);

/// Appends every line whose headword has exactly LetterCount characters.
void SearchByLetterCount(const QueryState& query, SearchWork& work, ResultSink& sink,
                         Prompt& prompt);

/// Appends every line whose headword has LetterCount characters and the
/// entered letters at their positions.
void SearchByPattern(QueryState& query, SearchWork& work, ResultSink& sink, Prompt& prompt);

}  // namespace lotviza
