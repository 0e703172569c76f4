// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "LemmaNotes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "Lexicon.h"

namespace lotviza::dictgen {

namespace {

// Puts the grammemes of a lexicon tag into Russian words for a dictionary line. NoteForLemma picks
// the part of speech, lets the matching helper build its description, then adds marks of usage
// behind it and kinds of proper name before it. IsHeadForm is a separate test that compares the
// tag of a form with that of the normal form. All of it works on the tag text alone and keeps no
// state.
template <std::size_t N>
using Labels = std::array<std::pair<std::string_view, std::u32string_view>, N>;

// A tag may match several rows; their labels are then joined in the order of this table.
constexpr Labels<6> ProperKinds{{
    {"Name", U"имя"},
    {"Surn", U"фамилия"},
    {"Patr", U"отчество"},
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

// The comma goes only between items, so a text that starts empty gets none in front.
void AddItem(std::u32string& text, std::u32string_view item) {
  if (item.empty()) return;
  if (!text.empty()) text += U", ";
  text += item;
}

std::u32string NounNote(std::string_view tag) {
  std::u32string note = U"существительное";
  // The first match wins, so common gender goes before the others: a tag with both Ms-f and masc
  // is noted as common gender alone. A tag with none of the four gets no gender.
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
  // The two aspects are tested independently. A tag with impf and tran gives "глагол
  // несовершенного вида, переходный".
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
  std::vector<std::string_view> grammemes;
  std::size_t start = 0;
  while (start <= tag.size()) {
    // The search stops at a comma or a space, whichever comes first, since tags use both between
    // grammemes. Empty pieces between two separators are dropped below.
    std::size_t end = tag.find_first_of(", ", start);
    if (end == std::string_view::npos) end = tag.size();
    const std::string_view part = tag.substr(start, end - start);
    if (!part.empty() && !part.starts_with("V-")) grammemes.push_back(part);
    start = end + 1;
  }
  // Sorting makes the comparison in IsHeadForm independent of the order in which the tags list
  // their grammemes.
  std::sort(grammemes.begin(), grammemes.end());
  return grammemes;
}

}  // namespace

// Besides the normal form itself this accepts its spelling variants: "NOUN,inan,neut,V-be
// sing,nomn" matches "NOUN,inan,neut sing,nomn".
bool IsHeadForm(std::string_view tag, std::string_view normalTag) {
  if (tag == normalTag) return true;
  // For patronymics normalTag is not consulted, so a singular nominative of either gender counts
  // as a head form.
  if (TagHas(tag, "Patr")) return TagHas(tag, "sing") && TagHas(tag, "nomn");
  return GrammemesWithoutVariants(tag) == GrammemesWithoutVariants(normalTag);
}

// Gives no note for tags with Erro, Dist or Init, nor for parts of speech outside the chain below;
// callers have to expect an empty result.
std::optional<LemmaNote> NoteForLemma(std::string_view tag) {
  if (TagHas(tag, "Erro") || TagHas(tag, "Dist") || TagHas(tag, "Init")) return std::nullopt;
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
  // The kinds go in front but also stay in their own field. A masculine animate surname reads
  // "фамилия, существительное мужского рода, одушевлённое".
  if (!note.kinds.empty()) note.text = note.kinds + U", " + note.text;
  return note;
}

}  // namespace lotviza::dictgen
