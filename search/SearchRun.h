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
// prompt (search/Sink.h); the core never shows anything itself. The window
// resolves the count on its own thread, showing the prompt there, and then
// runs the search with that count on another.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "search/DictionaryReader.h"
#include "search/FileParts.h"
#include "search/LineScan.h"
#include "search/QueryState.h"
#include "search/Sink.h"

namespace lotviza {

/// How a run reads and scans: chosen once by its caller, read by every run.
struct SearchSettings {
  /// Which version of the line scan runs; the fastest unless a test asks
  /// for another.
  ScanPath Path = ScanPath::Fastest;
  /// How a large dictionary file is split to be searched side by side.
  PartPlan Parts;
};

/// What a run works with and outlives it: the count it resolved, its
/// settings, and the reader it opens the dictionary with. Everything else a
/// run needs is its own.
struct SearchWork {
  SearchWork() = default;
  /// source replaces the system's open, read and close for the dictionary;
  /// the window hands in a SystemSource it can cancel, tests and fuzzers
  /// their own. It must outlive the working values.
  explicit SearchWork(ByteSource& source) : Dictionary(&source) {}

  /// The wanted number of letters, as the last ResolveLetterCount set it.
  std::int32_t LetterCount = 0;

  SearchSettings Settings;

  /// The dictionary file, open only during a run.
  DictionaryReader Dictionary;
};

/// The letter slots of a query, by position.
using LetterSlots = ByPosition<LetterSlot, QueryState::SlotCount>;

/// The count used when the count box is empty: no headword is that long.
inline constexpr std::int32_t UnsetLetterCount = 100;

/// The value of a count text, or nothing when it is not one of the accepted
/// forms: an optional sign and decimal digits within 32 bits, or "$", "x",
/// "X", "0x", "0X" and at most 8 significant hexadecimal digits taken as
/// two's complement.
std::optional<std::int32_t> ParseLetterCount(std::string_view text);

/// The count query.CountText asks for; UnsetLetterCount, once prompt has
/// been shown, when it is empty. Throws ConversionError.
std::int32_t ResolveLetterCount(const QueryState& query, Prompt& prompt);
/// Sets work.LetterCount as above; after a ConversionError it is as it was.
void ResolveLetterCount(const QueryState& query, SearchWork& work, Prompt& prompt);

/// The query's slots with the empty ones within the wanted length marked
/// free ("-").
LetterSlots FillWildcards(const QueryState& query, std::int32_t letterCount);

/// Appends every line whose headword has exactly LetterCount characters,
/// the count resolved first.
void SearchByLetterCount(const QueryState& query, SearchWork& work, ResultSink& sink,
                         Prompt& prompt);
/// The same with work.LetterCount as it was resolved already.
void SearchByLetterCount(const QueryState& query, SearchWork& work, ResultSink& sink);

/// Appends every line whose headword has LetterCount characters and the
/// entered letters at their positions, the count resolved first.
void SearchByPattern(const QueryState& query, SearchWork& work, ResultSink& sink, Prompt& prompt);
/// The same with work.LetterCount as it was resolved already.
void SearchByPattern(const QueryState& query, SearchWork& work, ResultSink& sink);

}  // namespace lotviza
