// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The spelling word list: its words (.dic) with the suffix rules that their
// flags name (.aff).
//
// Each word of the list is a lemma followed by flags; a flag stands for a
// class of suffix rules, and a rule turns the lemma into one more form: strip
// an ending, append another, provided the lemma ends as the rule's condition
// says. The list knows the forms its rules make from a word, and the other
// way round, which of its words make a given form. Only what the
// grammatical notes of the crossword dictionary need is read: the encoding,
// the flag type and the suffix classes; prefix classes and every other
// directive are left aside.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lotviza::dictgen {

/// The ending a suffix rule requires, as the .aff file writes it: a sequence
/// of letters, bracket sets ("[аеё]", "[^жш]") and dots, matched against the
/// end of a word.
class SuffixCondition {
 public:
  SuffixCondition() = default;
  /// Throws GeneratorError on an unclosed bracket.
  explicit SuffixCondition(std::u32string_view pattern);

  bool Matches(std::u32string_view word) const;

 private:
  struct Element {
    std::u32string characters;  // empty: any character
    bool negated = false;
  };
  std::vector<Element> elements_;
};

struct SuffixRule {
  char32_t flag = 0;
  std::u32string strip;   // the ending removed from the word
  std::u32string append;  // the ending put in its place
  SuffixCondition condition;
};

struct SpellingListEntry {
  std::u32string word;
  std::u32string flags;
};

class SpellingList {
 public:
  /// Reads the affix file and the word file. Throws GeneratorError when
  /// either is not in the expected form, with the file's name and the line.
  void Load(std::istream& affixes, std::string_view affixName, std::istream& words,
            std::string_view wordsName);

  /// The words in file order; a word listed twice appears twice.
  const std::vector<SpellingListEntry>& Entries() const { return entries_; }

  /// The forms the rules of the given flags make from word, the word itself
  /// not included; a form can occur more than once.
  std::vector<std::u32string> Forms(std::u32string_view word, std::u32string_view flags) const;

  /// The words of the list from which some rule makes form. The form itself
  /// is one of them when it is listed.
  std::vector<std::u32string> WordsMaking(std::u32string_view form) const;

  /// The flags of all entries of word, or nullptr when it is not listed.
  const std::u32string* FlagsOf(std::u32string_view word) const;

 private:
  void LoadAffixes(std::istream& in, std::string_view name);
  void LoadWords(std::istream& in, std::string_view name);

  std::vector<SpellingListEntry> entries_;
  std::unordered_map<std::u32string, std::u32string> flagsByWord_;
  std::unordered_map<char32_t, std::vector<SuffixRule>> rulesByFlag_;
  // The rules by the ending they append, to find the words making a form.
  std::unordered_map<std::u32string, std::vector<const SuffixRule*>> rulesByAppend_;
};

}  // namespace lotviza::dictgen
