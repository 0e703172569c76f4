// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "OffensiveWords.h"

#include <optional>
#include <unordered_map>
#include <utility>

#include "Text.h"

namespace lotviza::dictgen {

namespace {

constexpr std::u32string_view Obscene = U"бран.";
constexpr std::u32string_view Slur = U"оскорб.";
constexpr std::u32string_view ObsceneSlur = U"бран., оскорб.";
constexpr std::u32string_view ObsceneInOneMeaning = U"бран. в одном из значений";
constexpr std::u32string_view SlurInOneMeaning = U"оскорб. в одном из значений";

struct Labelled {
  std::u32string_view word;
  std::u32string_view label;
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

std::u32string_view OffensiveLabel(const std::string& headword) {
  static const std::unordered_map<std::string, std::u32string_view> labels = [] {
    std::unordered_map<std::string, std::u32string_view> byHeadword;
    for (const Labelled& word : Words) byHeadword.emplace(*MakeHeadword(word.word), word.label);
    return byHeadword;
  }();
  const auto found = labels.find(headword);
  return found == labels.end() ? std::u32string_view() : found->second;
}

}  // namespace lotviza::dictgen
