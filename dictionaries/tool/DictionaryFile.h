// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// A dictionary file as the program reads it, built entry by entry.
//
// Each line is a headword in capital letters, one space and an explanation,
// in Windows-1251, ending in CR LF. Each headword occurs once, no line holds
// a byte below 32 and none is longer than the 250 characters the program
// reads of a line. A headword may have a definition, which opens its
// explanation and is never cut; the rest (notes, synonyms) is cut after its
// last whole item (or word) that fits. The lines of defined headwords come
// first, then the others, each group sorted by headword, so that the likely
// answer to a query stands near the top of its results.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "search/Format.h"

namespace lotviza::dictgen {

/// What the program reads of a line.
using format::MaxLineBytes;

/// The longest prefix of explanation that fits in `room` bytes, ending
/// after a whole item ("; " or ", " follows) or at least a whole word, with
/// no separator left dangling at its end.
std::string CutExplanation(std::string_view explanation, std::size_t room);

class DictionaryFile {
 public:
  /// Adds an explanation for a headword made by MakeHeadword. A headword met
  /// before keeps its first explanation and gets this one after "; ",
  /// unless it has this text already. An explanation with nothing left once
  /// encoded is not added; the result says whether anything was.
  bool Add(const std::string& headword, std::u32string_view explanation);

  /// Gives a headword its definition, written before everything Add gave
  /// it. Throws GeneratorError when the definition does not leave the line
  /// within its length.
  void Define(const std::string& headword, std::u32string_view definition);

  std::size_t Size() const { return entries_.size(); }
  std::size_t DefinedCount() const;

  /// The defined headwords alone, each with its whole explanation.
  DictionaryFile DefinedOnly() const;

  /// The lines in order, each without its line end.
  std::vector<std::string> Lines() const;

  /// Writes every line with CR LF.
  void Write(std::ostream& out) const;

 private:
  struct Entry {
    std::string definition;          // Windows-1251; empty: none
    std::vector<std::string> parts;  // the rest, each once
  };
  std::map<std::string, Entry> entries_;
};

}  // namespace lotviza::dictgen
