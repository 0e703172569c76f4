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

#include <cstdint>
#include <optional>
#include <string_view>

#include "DictionaryReader.h"
#include "FileParts.h"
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

/// What outlives a run: the count it resolved, how it scans and parts the
/// file, and the reader it opens the dictionary with. Everything else a run
/// needs is its own.
struct SearchWork {
  SearchWork() = default;
  /// source replaces the system's open, read and close for the dictionary;
  /// the window hands in a SystemSource it can cancel, tests and fuzzers
  /// their own. It must outlive the working values.
  explicit SearchWork(ByteSource& source) : Dictionary(&source) {}

  /// The wanted number of letters, as the last ResolveLetterCount set it.
  std::int32_t LetterCount = 0;

  /// Which version of the line scan runs; the fastest unless a test asks
  /// for another.
  ScanPath Path = ScanPath::Fastest;

  /// How a large dictionary file is split to be searched side by side.
  PartPlan Parts;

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
