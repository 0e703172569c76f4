// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "LexiconNotes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <variant>
#include <vector>

#include "Lexicon.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

template <std::size_t N>
using Labels = std::array<std::pair<std::string_view, std::u32string_view>, N>;

constexpr Labels<5> ProperKinds{{
    {"Name", U"имя"},
    {"Surn", U"фамилия"},
    {"Geox", U"географическое название"},
    {"Orgn", U"организация"},
    {"Trad", U"торговая марка"},
}};

constexpr Labels<4> Marks{{
    {"Arch", U"устар."},
    {"Infr", U"разг."},
    {"Slng", U"жарг."},
    {"Abbr", U"аббревиатура"},
}};

void AddItem(std::u32string& text, std::u32string_view item) {
  if (item.empty()) return;
  if (!text.empty()) text += U", ";
  text += item;
}

std::u32string NounNote(std::string_view tag) {
  std::u32string note = U"существительное";
  if (TagHas(tag, "Ms-f")) {
    note += U" общего рода";
  } else if (TagHas(tag, "masc")) {
    note += U" мужского рода";
  } else if (TagHas(tag, "femn")) {
    note += U" женского рода";
  } else if (TagHas(tag, "neut")) {
    note += U" среднего рода";
  }
  if (TagHas(tag, "Pltm")) AddItem(note, U"только множественное число");
  if (TagHas(tag, "Fixd")) AddItem(note, U"несклоняемое");
  if (TagHas(tag, "anim")) AddItem(note, U"одушевлённое");
  return note;
}

std::u32string AdjectiveNote(std::string_view tag) {
  std::u32string note = U"прилагательное";
  if (TagHas(tag, "Poss")) AddItem(note, U"притяжательное");
  if (TagHas(tag, "Anum")) AddItem(note, U"порядковое");
  if (TagHas(tag, "Apro")) AddItem(note, U"местоименное");
  return note;
}

std::u32string VerbNote(std::string_view tag) {
  std::u32string note = U"глагол";
  if (TagHas(tag, "perf")) note += U" совершенного вида";
  if (TagHas(tag, "impf")) note += U" несовершенного вида";
  if (TagHas(tag, "tran")) AddItem(note, U"переходный");
  if (TagHas(tag, "intr")) AddItem(note, U"непереходный");
  if (TagHas(tag, "Impe")) AddItem(note, U"безличный");
  return note;
}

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

constexpr std::array<std::u32string_view, 4> Genders{U"мужского", U"женского", U"среднего",
                                                     U"общего"};
constexpr std::u32string_view Gender = U" рода";

// Where the gender of a noun note stands, and which it is.
struct GenderPlace {
  std::size_t at = std::u32string::npos;  // the space before the gender
  std::size_t length = 0;                 // the gender's word
};

GenderPlace FindGender(std::u32string_view note) {
  for (const std::u32string_view gender : Genders) {
    std::u32string phrase = U" ";
    phrase += gender;
    phrase += Gender;
    if (const std::size_t at = note.find(phrase); at != std::u32string_view::npos) {
      return {at, gender.size()};
    }
  }
  return {};
}

}  // namespace

std::vector<std::u32string> MergeGenders(const std::vector<std::u32string>& notes) {
  struct Merged {
    std::u32string before, after;  // the note around its genders
    std::vector<std::u32string> genders;
  };
  std::vector<std::variant<std::u32string, Merged>> merged;
  for (const std::u32string& note : notes) {
    const GenderPlace place = FindGender(note);
    if (place.at == std::u32string::npos) {
      merged.emplace_back(note);
      continue;
    }
    const std::u32string before = note.substr(0, place.at + 1);
    const std::u32string gender = note.substr(place.at + 1, place.length);
    const std::u32string after = note.substr(place.at + 1 + place.length);
    const auto same = std::find_if(merged.begin(), merged.end(), [&](const auto& item) {
      const Merged* other = std::get_if<Merged>(&item);
      return other != nullptr && other->before == before && other->after == after;
    });
    if (same == merged.end()) {
      merged.emplace_back(Merged{before, after, {gender}});
    } else if (auto& genders = std::get<Merged>(*same).genders;
               std::find(genders.begin(), genders.end(), gender) == genders.end()) {
      genders.push_back(gender);
    }
  }
  std::vector<std::u32string> result;
  for (const auto& item : merged) {
    if (const auto* note = std::get_if<std::u32string>(&item)) {
      result.push_back(*note);
      continue;
    }
    const Merged& note = std::get<Merged>(item);
    std::u32string text = note.before;
    for (std::size_t g = 0; g < note.genders.size(); ++g) {
      if (g > 0) text += g + 1 == note.genders.size() ? U" или " : U", ";
      text += note.genders[g];
    }
    result.push_back(text + note.after);
  }
  return result;
}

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

std::optional<LemmaNote> NoteForLemma(std::string_view tag) {
  if (TagHas(tag, "Erro") || TagHas(tag, "Dist") || TagHas(tag, "Init")) return std::nullopt;
  // No crossword asks for a patronymic or the name of an organisation.
  if (TagHas(tag, "Patr") || (TagHas(tag, "Orgn") && !TagHas(tag, "Geox"))) return std::nullopt;
  LemmaNote note;
  if (TagHas(tag, "NOUN")) {
    for (const auto& [grammeme, kind] : ProperKinds) {
      if (TagHas(tag, grammeme)) AddItem(note.kinds, kind);
    }
    note.text = NounNote(tag);
  } else if (TagHas(tag, "ADJF")) {
    note.text = AdjectiveNote(tag);
  } else if (TagHas(tag, "INFN")) {
    note.text = VerbNote(tag);
  } else if (TagHas(tag, "ADVB")) {
    note.text = U"наречие";
  } else if (TagHas(tag, "NUMR")) {
    note.text = U"числительное";
  } else if (TagHas(tag, "NPRO")) {
    note.text = U"местоимение";
  } else if (TagHas(tag, "PRED")) {
    note.text = U"предикатив";
  } else if (TagHas(tag, "INTJ")) {
    note.text = U"междометие";
  } else {
    return std::nullopt;
  }
  for (const auto& [grammeme, mark] : Marks) {
    if (TagHas(tag, grammeme)) AddItem(note.text, mark);
  }
  if (!note.kinds.empty()) note.text = note.kinds + U", " + note.text;
  return note;
}

}  // namespace lotviza::dictgen
