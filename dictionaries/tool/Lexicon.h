// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The morphological lexicon of Russian (OpenCorpora), read from its compiled
// form: every word form with the paradigm it belongs to and its place in it.
//
// The compiled form is a folder of four files:
//   words.dawg       a directed acyclic word graph of all word forms, stored
//                    as a double array with a guide (below). Each key is a
//                    form in Windows-1251 small letters (ё kept), byte 1 and
//                    four bytes b0 b1 b2 b3: the paradigm ((b0 ^ 1) << 6) +
//                    (b1 >> 1) and the form index ((b2 ^ 1) << 6) + (b3 >> 1).
//                    A form with several parses has one key for each.
//   paradigms.array  little-endian 16-bit numbers: the count of paradigms,
//                    then for each its length 3n and n suffix numbers, n tag
//                    numbers and n prefix numbers, form by form.
//   suffixes.json    the suffixes, a JSON array of strings;
//   gramtab-opencorpora-int.json
//                    the tags, a JSON array of strings: the grammemes of the
//                    lexeme, a space, those of the form, as in
//                    "NOUN,anim,masc sing,nomn".
// A form is prefix + stem + suffix; the prefixes are "", "по" and "наи". The
// form at index 0 of a paradigm is its normal form (the lemma): the
// infinitive of a verb, whose paradigm also holds its participles and
// gerunds; the full masculine singular of an adjective with its short forms
// and comparative; the nominative of a noun.
//
// The graph: unit i (32 bits) of the double array is a node. The child of i
// with label c is at i ^ offset(i) ^ c when that unit's label is c; bit 8
// says that the key ends at i, its value then at i ^ offset(i). offset(i) is
// bits 10..31, shifted left by 8 more when bit 9 is set; the label is bits
// 0..7, and bit 31 marks a unit that holds a value (bits 0..30) rather than
// a node. The guide gives for each node two bytes: the label of its first
// child and that of its next sibling (0: none), so that the keys can be
// listed in order.
//   words.dawg = u32 unit count, the units, u32 guide count, the guide's
//   2 × count bytes; all little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lotviza::dictgen {

/// One reading of a word form: its paradigm and its index there.
struct LexiconParse {
  std::uint16_t paradigm = 0;
  std::uint16_t form = 0;
  friend bool operator==(const LexiconParse&, const LexiconParse&) = default;
};

class Lexicon {
 public:
  /// The lexicon from the contents of its files. Throws GeneratorError,
  /// naming the file, when one is not in its form.
  Lexicon(std::string words, std::string_view paradigms, std::string_view suffixesJson,
          std::string_view tagsJson);

  /// Reads the four files from a folder.
  static Lexicon ReadFolder(const std::filesystem::path& folder);

  /// Calls visit for every key in the graph's order: the form (Windows-1251
  /// small letters) and one parse of it.
  void ForEachForm(const std::function<void(std::string_view, LexiconParse)>& visit) const;

  /// Every parse of a form given in Windows-1251 small letters. Each е of the
  /// form also stands for ё, since headwords write Ё as Е.
  std::vector<LexiconParse> ParsesOf(std::string_view form) const;

  /// The tag of a parse, "NOUN,anim,masc sing,nomn".
  std::string_view TagOf(LexiconParse parse) const;

  /// The normal form of the lexeme a form belongs to, in Windows-1251; an е
  /// of the form may stand for ё, as in ParsesOf.
  std::string NormalFormOf(std::string_view form, LexiconParse parse) const;

  std::size_t ParadigmCount() const { return paradigms_.size(); }
  std::size_t FormCount(std::size_t paradigm) const { return paradigms_[paradigm].tags.size(); }

 private:
  struct Paradigm {
    std::vector<std::uint16_t> suffixes, tags, prefixes;
  };

  // Graph navigation; every index is checked against the graph's size.
  static constexpr std::uint32_t Missing = 0xFFFFFFFF;
  std::uint32_t Unit(std::uint32_t index) const;
  std::uint32_t Follow(std::uint32_t index, unsigned char label) const;
  bool HasLeaf(std::uint32_t index) const;
  unsigned char GuideChild(std::uint32_t index) const;
  unsigned char GuideSibling(std::uint32_t index) const;
  void CollectParses(std::uint32_t index, std::vector<LexiconParse>& parses) const;
  LexiconParse ParseOfPayload(std::string_view payload) const;

  std::string words_;  // the whole file; units and guide are read in place
  std::uint32_t unitCount_ = 0;
  std::size_t guideStart_ = 0;
  std::uint32_t guideCount_ = 0;
  std::vector<Paradigm> paradigms_;
  std::vector<std::string> suffixes_;  // Windows-1251
  std::vector<std::string> tags_;
};

/// True when a tag holds a grammeme ("NOUN", "anim", "Fixd" …).
bool TagHas(std::string_view tag, std::string_view grammeme);

}  // namespace lotviza::dictgen
