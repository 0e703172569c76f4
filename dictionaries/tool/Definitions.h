// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The project's own definitions (dictionaries/definitions/) and its curated
// notes (dictionaries/notes.txt), both plain UTF-8 text.
//
// A definitions file holds one sense a line: a headword in capital letters
// (Е for Ё), one space and the sense, a short phrase that starts with a
// small letter and has no final period, no ";" and no tab. A headword on
// several lines has several senses, numbered in the line in the files'
// order. Empty lines and lines starting with # are comments. The file's name
// up to its first "-" or "." names its field (common-2.txt: common), which
// the generator counts and which tells a name from a common word.
//
// The notes file gives a headword the grammar note it must carry instead of
// the sources' (ЛАРГО «наречие; существительное среднего рода,
// несклоняемое»; ЛИТАВРЫ «существительное, только множественное число»), or
// "-" for a word the dictionary leaves out (a piece of a name of several
// words, such as ЙОРКСКИЙ), one headword a line in the same form.
#pragma once

#include <cstddef>
#include <filesystem>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lotviza::dictgen {

struct Sense {
  std::u32string text;
  std::string field;
  std::string file;  // the file it was read from
};

class Definitions {
 public:
  /// Reads one file of senses of a field. Throws GeneratorError, naming the
  /// file and line, for a line not in the form above, a character without
  /// a Windows-1251 byte, a sense given twice in one file, a sense that
  /// repeats its headword (RepeatsHeadword) and a headword whose senses in
  /// this file no longer fit a dictionary line. Of another file's senses of
  /// the headword, the same sense is taken once; a sense that shares most of
  /// its words with one of them, or that would pass the line after them, is
  /// left out (LeftOut says which).
  void Read(std::istream& in, std::string_view name, std::string_view field);

  /// Reads every *.txt file of a folder, in the order of their names.
  static Definitions ReadFolder(const std::filesystem::path& folder);

  /// The senses of a headword (Windows-1251 capitals), none when it has none.
  const std::vector<Sense>* SensesOf(const std::string& headword) const;

  /// Every defined headword with its senses, in headword order.
  const std::map<std::string, std::vector<Sense>>& All() const { return senses_; }

  /// "file:line: a sense of WORD: why" for each sense left out.
  const std::vector<std::string>& LeftOut() const { return leftOut_; }

 private:
  std::map<std::string, std::vector<Sense>> senses_;
  std::vector<std::string> leftOut_;
};

/// Fields whose senses are names (of persons, places, gods, characters).
/// A headword defined in these alone is a name: the lexicon's readings of
/// it as a common word (МАКБЕТ as a feminine noun) are not written, unless
/// the spelling list holds it in small letters (ньютон).
bool IsFieldOfNames(std::string_view field);

/// The definition of several senses written in one: "1) …; 2) …".
std::u32string WriteSenses(const std::vector<Sense>& senses);

/// The runs of Russian letters of a text, each as a headword (Windows-1251
/// capitals, Ё as Е), in order.
std::vector<std::string> RussianWordsOf(std::u32string_view text);

/// True when a sense repeats its headword (Windows-1251 capitals): a word of
/// the sense is the headword, or the headword with at most three letters
/// more (КОСА: «косой», «косарь»), ё read as е; a short headword allows
/// fewer (ДО: one, КОТ: two), so that «который» does not count.
bool RepeatsHeadword(const std::string& headword, std::u32string_view sense);

/// The curated notes: headword to the note it carries, or to nothing when
/// the headword is left out.
using NoteOverrides = std::map<std::string, std::optional<std::u32string>>;

/// Reads the notes file. Throws GeneratorError, naming the line, for a line
/// not in its form or a headword given twice.
NoteOverrides ReadNoteOverrides(std::istream& in, std::string_view name);

}  // namespace lotviza::dictgen
