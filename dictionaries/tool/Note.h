// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The grammatical note of a crossword dictionary word, kept in its parts
// (kind of name, part of speech, gender, the other marks, style labels)
// from the source that tells them (LexiconNotes.h, SpellingListNotes.h,
// OffensiveWords.h) until the line is written, and only then put into
// words. Every grammar word is spelled here alone.
//
// A note reads: the kinds of a proper name, then the part of speech with
// its gender, aspect or number, then the other marks and the labels, all
// joined by ", ":
//   "имя, существительное мужского рода, одушевлённое"
//   "глагол совершенного вида, переходный"
//   "глагол совершенного и несовершенного вида, переходный и непереходный"
//   "существительное женского рода, разг., бран."
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lotviza::dictgen {

enum class ProperKind : std::uint8_t { FirstName, Surname, Place, Organisation, TradeMark };

enum class PartOfSpeech : std::uint8_t {
  Noun,
  ProperName,  // a name the spelling list alone knows: «имя собственное»
  Adjective,
  Verb,
  Adverb,
  Numeral,
  Pronoun,
  Predicative,
  Interjection,
};

enum class Gender : std::uint8_t { Masculine, Feminine, Neuter, Common };

/// Marks of a note, in the order they are written.
enum class Mark : std::uint8_t {
  Reflexive,   // «возвратный глагол»
  Perfective,  // «совершенного вида»; with Imperfective «совершенного и несовершенного вида»
  Imperfective,  // «несовершенного вида»
  PluralForms,  // «во множественном числе»: an adjective the spelling list shows in the plural
  PluralOnly,   // «только множественное число»: a noun without a singular
  Indeclinable,
  Animate,
  Possessive,
  Ordinal,
  Pronominal,
  Transitive,
  Intransitive,
  Impersonal,
};

/// Style labels, in the order they are written.
enum class Label : std::uint8_t {
  Archaic,
  Informal,
  Slang,
  Abbreviation,
  Obscene,
  Slur,
  ObsceneInOneMeaning,
  SlurInOneMeaning,
};

struct Note {
  std::vector<ProperKind> kinds = {};
  std::optional<PartOfSpeech> partOfSpeech = {};  // none: the labels alone
  std::vector<Gender> genders = {};               // several once merged
  std::vector<Mark> marks = {};                   // in their order, each once
  std::vector<Label> labels = {};                 // in their order, each once

  bool Has(Mark mark) const;
  void Add(Mark mark);
  void Add(Label label);

  friend bool operator==(const Note&, const Note&) = default;
};

/// The note in words.
std::u32string WriteNote(const Note& note);

/// Notes of one headword that differ in their genders alone become one,
/// naming the genders in their order: "существительное мужского или
/// женского рода, несклоняемое" (кофе, and a place name of either gender);
/// so do verbs that differ in their transitivity alone: "глагол
/// несовершенного вида, переходный и непереходный" (брызгать). The other
/// notes stay, in their order.
std::vector<Note> MergeNotes(const std::vector<Note>& notes);

}  // namespace lotviza::dictgen
