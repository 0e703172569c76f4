// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The thesaurus in the MyThes text form (.dat).
//
// The file opens with the name of its encoding. Then each entry is a line
// "word|n" followed by n lines, one per meaning: a label in parentheses
// ("(синоним)", "(сходный термин)", "(антоним)", "(связанный термин)") and
// the words of that meaning, all separated by "|". A word with two entries
// may tell them apart by a note in parentheses after it: "знать (гл.)",
// "знать (сущ.)", "учить (кого)".
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace lotviza::dictgen {

struct Meaning {
  /// The label without its parentheses, e.g. "синоним"; may be empty.
  std::u32string label;
  /// The words and phrases of the meaning, in the file's order, each once.
  std::vector<std::u32string> words;

  friend bool operator==(const Meaning&, const Meaning&) = default;
};

struct ThesaurusEntry {
  std::u32string word;
  /// The note in parentheses after the word ("гл.", "кого"), or empty.
  std::u32string sense;
  std::vector<Meaning> meanings;
};

inline constexpr std::u32string_view SynonymLabel = U"синоним";

/// Reads the whole thesaurus, entries in file order. A meaning left without
/// words is dropped; anything written after the closing parenthesis of a
/// label is ignored. Throws GeneratorError, naming the line, when the
/// encoding is not UTF-8 or an entry's head or count is broken.
std::vector<ThesaurusEntry> ReadThesaurus(std::istream& in, std::string_view name);

}  // namespace lotviza::dictgen
