// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "LexiconNotes.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "Lexicon.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

template <typename Value, std::size_t N>
using ByGrammeme = std::array<std::pair<std::string_view, Value>, N>;

constexpr ByGrammeme<ProperKind, 5> ProperKinds{{
    {"Name", ProperKind::FirstName},
    {"Surn", ProperKind::Surname},
    {"Geox", ProperKind::Place},
    {"Orgn", ProperKind::Organisation},
    {"Trad", ProperKind::TradeMark},
}};

constexpr ByGrammeme<Gender, 4> Genders{{
    {"Ms-f", Gender::Common},
    {"masc", Gender::Masculine},
    {"femn", Gender::Feminine},
    {"neut", Gender::Neuter},
}};

constexpr ByGrammeme<Mark, 11> Marks{{
    {"Pltm", Mark::PluralOnly},
    {"Fixd", Mark::Indeclinable},
    {"anim", Mark::Animate},
    {"Poss", Mark::Possessive},
    {"Anum", Mark::Ordinal},
    {"Apro", Mark::Pronominal},
    {"perf", Mark::Perfective},
    {"impf", Mark::Imperfective},
    {"tran", Mark::Transitive},
    {"intr", Mark::Intransitive},
    {"Impe", Mark::Impersonal},
}};

constexpr ByGrammeme<Label, 4> Labels{{
    {"Arch", Label::Archaic},
    {"Infr", Label::Informal},
    {"Slng", Label::Slang},
    {"Abbr", Label::Abbreviation},
}};

constexpr ByGrammeme<PartOfSpeech, 8> PartsOfSpeech{{
    {"NOUN", PartOfSpeech::Noun},
    {"ADJF", PartOfSpeech::Adjective},
    {"INFN", PartOfSpeech::Verb},
    {"ADVB", PartOfSpeech::Adverb},
    {"NUMR", PartOfSpeech::Numeral},
    {"NPRO", PartOfSpeech::Pronoun},
    {"PRED", PartOfSpeech::Predicative},
    {"INTJ", PartOfSpeech::Interjection},
}};

// The grammemes of a tag without its variant marks ("V-be", "V-ie" …), in
// order.
std::vector<std::string_view> GrammemesWithoutVariants(std::string_view tag) {
  std::vector<std::string_view> grammemes = SplitAt(tag, std::string_view(", "));
  std::erase_if(grammemes, [](std::string_view grammeme) {
    return grammeme.empty() || grammeme.starts_with("V-");
  });
  std::sort(grammemes.begin(), grammemes.end());
  return grammemes;
}

}  // namespace

bool IsHeadForm(std::string_view tag, std::string_view normalTag) {
  if (tag == normalTag) return true;
  // An ordinal is kept in the paradigm of its cardinal (первый in один,
  // восьмой in восемь): its own head is its masculine nominative.
  if (TagHas(tag, "Anum") && !TagHas(normalTag, "Anum")) {
    return TagHas(tag, "ADJF") && std::string_view(tag).ends_with("masc,sing,nomn");
  }
  return GrammemesWithoutVariants(tag) == GrammemesWithoutVariants(normalTag);
}

bool IsSuppletiveSuperlative(std::string_view form, std::string_view tag) {
  // ейший, айший, наи in Windows-1251.
  return tag.starts_with("ADJF,Supr") && tag.ends_with("masc,sing,nomn") &&
         !form.ends_with("\xE5\xE9\xF8\xE8\xE9") && !form.ends_with("\xE0\xE9\xF8\xE8\xE9") &&
         !form.starts_with("\xED\xE0\xE8");
}

std::optional<Note> NoteForLemma(std::string_view tag) {
  if (TagHas(tag, "Erro") || TagHas(tag, "Dist") || TagHas(tag, "Init")) return std::nullopt;
  // No crossword asks for a patronymic or the name of an organisation.
  if (TagHas(tag, "Patr") || (TagHas(tag, "Orgn") && !TagHas(tag, "Geox"))) return std::nullopt;
  Note note;
  for (const auto& [grammeme, part] : PartsOfSpeech) {
    if (TagHas(tag, grammeme)) {
      note.partOfSpeech = part;
      break;
    }
  }
  if (!note.partOfSpeech) return std::nullopt;
  // The marks a part of speech has: a noun's gender, number, declension and
  // animacy, an adjective's kind, a verb's aspect and transitivity.
  const auto marksOf = [&]() -> std::vector<Mark> {
    switch (*note.partOfSpeech) {
      case PartOfSpeech::Noun:
        return {Mark::PluralOnly, Mark::Indeclinable, Mark::Animate};
      case PartOfSpeech::Adjective:
        return {Mark::Possessive, Mark::Ordinal, Mark::Pronominal};
      case PartOfSpeech::Verb:
        return {Mark::Perfective, Mark::Imperfective, Mark::Transitive, Mark::Intransitive,
                Mark::Impersonal};
      default:
        return {};
    }
  };
  const std::vector<Mark> wanted = marksOf();
  for (const auto& [grammeme, mark] : Marks) {
    if (TagHas(tag, grammeme) && std::find(wanted.begin(), wanted.end(), mark) != wanted.end()) {
      note.Add(mark);
    }
  }
  if (note.partOfSpeech == PartOfSpeech::Noun) {
    for (const auto& [grammeme, kind] : ProperKinds) {
      if (TagHas(tag, grammeme)) note.kinds.push_back(kind);
    }
    for (const auto& [grammeme, gender] : Genders) {
      if (TagHas(tag, grammeme)) {
        note.genders.push_back(gender);  // Ms-f first: a common gender is no masculine
        break;
      }
    }
  }
  for (const auto& [grammeme, label] : Labels) {
    if (TagHas(tag, grammeme)) note.Add(label);
  }
  return note;
}

}  // namespace lotviza::dictgen
