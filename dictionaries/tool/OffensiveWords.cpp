// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "OffensiveWords.h"

#include <unordered_map>
#include <utility>

#include "Text.h"

namespace lotviza::dictgen {

namespace {

// The labels of a word: obscene, a slur or both, or either in one of its
// meanings only.
enum class Offence { Obscene, Slur, ObsceneSlur, ObsceneInOneMeaning, SlurInOneMeaning };
using enum Offence;

// One row of the word list. The word is a view of a string literal, which lives as long as the
// program, so nothing is copied until the lookup table is built.
struct Labelled {
  std::u32string_view word;
  Offence offence;
};

// Lemmas as the dictionary lists them, those that the sources hold.
constexpr Labelled Words[] = {
    {U"бля", Obscene},
    {U"блядский", Obscene},
    {U"блядь", Obscene},
    {U"ебальник", Obscene},
    {U"пизда", Obscene},
    {U"пиздец", Obscene},
    {U"хуй", Obscene},
    {U"гомик", Slur},
    {U"жид", Slur},
    {U"жидовка", Slur},
    {U"жидовский", Slur},
    {U"кацап", Slur},
    {U"москаль", Slur},
    {U"негритос", Slur},
    {U"ниггер", Slur},
    {U"пиндос", Slur},
    {U"хач", Slur},
    {U"черномазый", Slur},
    {U"пидорас", ObsceneSlur},
    {U"хохол", SlurInOneMeaning},
    {U"чурка", SlurInOneMeaning},
    {U"выблядок", Obscene},
    {U"говно", Obscene},
    {U"говнюк", Obscene},
    {U"жопа", Obscene},
    {U"засранец", Obscene},
    {U"курва", Obscene},
    {U"мразь", Obscene},
    {U"падла", Obscene},
    {U"паскуда", Obscene},
    {U"сволочь", Obscene},
    {U"ублюдок", Obscene},
    {U"шлюха", Obscene},
    {U"жиденёнок", Slur},
    {U"педераст", Slur},
    {U"сука", ObsceneInOneMeaning},
    {U"сучка", ObsceneInOneMeaning},
};

}  // namespace

// Looks the headword up by exact match and turns its offence into the labels a note can take; an
// unlisted word gives an empty vector.
std::vector<Label> OffensiveLabels(const std::string& headword) {
  // Built once, on the first call, and shared by later ones. Keys go through MakeHeadword, so the
  // argument must be in the form that function produces. Were two rows to give the same headword,
  // emplace would keep the first.
  static const std::unordered_map<std::string, Offence> offences = [] {
    std::unordered_map<std::string, Offence> byHeadword;
    for (const Labelled& word : Words) byHeadword.emplace(*MakeHeadword(word.word), word.offence);
    return byHeadword;
  }();
  const auto found = offences.find(headword);
  if (found == offences.end()) return {};
  switch (found->second) {
    case Obscene:
      return {Label::Obscene};
    case Slur:
      return {Label::Slur};
    case ObsceneSlur:
      // The one case with two labels, listed in the order of the Label enum, the order in which a
      // note keeps them.
      return {Label::Obscene, Label::Slur};
    case ObsceneInOneMeaning:
      return {Label::ObsceneInOneMeaning};
    case SlurInOneMeaning:
      return {Label::SlurInOneMeaning};
  }
  // Reached only if the value matches no case. The switch has no default, which lets compilers
  // warn when a new Offence is left out.
  return {};
}

}  // namespace lotviza::dictgen
