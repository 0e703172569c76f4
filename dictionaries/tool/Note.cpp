// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Note.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lotviza::dictgen {

namespace {

// Turns the parts of a grammatical note into one line of Russian text and folds together notes
// that differ in a single respect. The word tables are indexed by enum value, so their entries
// must stand in the order of the enumerators in Note.h. Adding through the note keeps marks and
// labels sorted and free of repeats, and both the writing and the merging lean on that, since
// notes are compared as whole vectors.
constexpr std::array<std::u32string_view, 5> KindWords{
    U"имя", U"фамилия", U"географическое название", U"организация", U"торговая марка"};

constexpr std::array<std::u32string_view, 9> PartOfSpeechWords{
    U"существительное", U"имя собственное", U"прилагательное", U"глагол",    U"наречие",
    U"числительное",    U"местоимение",     U"предикатив",     U"междометие"};

constexpr std::array<std::u32string_view, 4> GenderWords{U"мужского", U"женского", U"среднего",
                                                         U"общего"};

// The marks written after a comma; the others qualify the part of speech.
constexpr std::array<std::pair<Mark, std::u32string_view>, 9> ItemMarks{{
    {Mark::PluralOnly, U"только множественное число"},
    {Mark::Indeclinable, U"несклоняемое"},
    {Mark::Animate, U"одушевлённое"},
    {Mark::Possessive, U"притяжательное"},
    {Mark::Ordinal, U"порядковое"},
    {Mark::Pronominal, U"местоименное"},
    {Mark::Transitive, U"переходный"},
    {Mark::Intransitive, U"непереходный"},
    {Mark::Impersonal, U"безличный"},
}};

// Same order as Label: Archaic (0) gives "устар.", SlurInOneMeaning (7) the last entry. A label
// inserted in the enum needs its word at the same place here.
constexpr std::array<std::u32string_view, 8> LabelWords{U"устар.",
                                                        U"разг.",
                                                        U"жарг.",
                                                        U"аббревиатура",
                                                        U"бран.",
                                                        U"оскорб.",
                                                        U"бран. в одном из значений",
                                                        U"оскорб. в одном из значений"};

// Does no range check, so a new enumerator without a table entry would read past the end of the
// array.
template <typename Enum>
std::size_t Index(Enum value) {
  return static_cast<std::size_t>(value);
}

// The separator goes in front of every item but the first, so callers need not know whether
// anything was written before.
void AddItem(std::u32string& text, std::u32string_view item) {
  if (!text.empty()) text += U", ";
  text += item;
}

}  // namespace

bool Note::Has(Mark mark) const {
  return std::find(marks.begin(), marks.end(), mark) != marks.end();
}

// Inserting at the upper bound keeps the vector in enum order: Imperfective added to {Perfective,
// Transitive} lands between them. Equality of notes then doesn't depend on the order of the calls.
void Note::Add(Mark mark) {
  if (!Has(mark)) marks.insert(std::upper_bound(marks.begin(), marks.end(), mark), mark);
}

void Note::Add(Label label) {
  if (std::find(labels.begin(), labels.end(), label) == labels.end()) {
    labels.insert(std::upper_bound(labels.begin(), labels.end(), label), label);
  }
}

std::u32string WriteNote(const Note& note) {
  std::u32string text;
  for (const ProperKind kind : note.kinds) AddItem(text, KindWords[Index(kind)]);
  // Without a part of speech the gender, aspect, reflexive and plural words are dropped, as they
  // have no head to qualify; item marks and labels are still written.
  if (note.partOfSpeech) {
    std::u32string head;
    if (note.Has(Mark::Reflexive)) head = U"возвратный ";
    head += PartOfSpeechWords[Index(*note.partOfSpeech)];
    for (std::size_t g = 0; g < note.genders.size(); ++g) {
      // Two genders give "мужского или женского рода", three give "мужского, женского или среднего
      // рода": only the last is joined by "или".
      head += g == 0 ? U" " : g + 1 == note.genders.size() ? U" или " : U", ";
      head += GenderWords[Index(note.genders[g])];
    }
    if (!note.genders.empty()) head += U" рода";
    if (note.Has(Mark::Perfective) && note.Has(Mark::Imperfective)) {
      head += U" совершенного и несовершенного вида";
    } else if (note.Has(Mark::Perfective)) {
      head += U" совершенного вида";
    } else if (note.Has(Mark::Imperfective)) {
      head += U" несовершенного вида";
    }
    if (note.Has(Mark::PluralForms)) head += U" во множественном числе";
    AddItem(text, head);
  }
  // With both marks the joint phrase is written in the place of Transitive, and Intransitive is
  // then skipped so that it isn't named twice.
  const bool bothTransitivities = note.Has(Mark::Transitive) && note.Has(Mark::Intransitive);
  for (const auto& [mark, word] : ItemMarks) {
    if (bothTransitivities && mark == Mark::Transitive) {
      AddItem(text, U"переходный и непереходный");
    } else if (note.Has(mark) && !(bothTransitivities && mark == Mark::Intransitive)) {
      AddItem(text, word);
    }
  }
  for (const Label label : note.labels) AddItem(text, LabelWords[Index(label)]);
  return text;
}

std::vector<Note> MergeNotes(const std::vector<Note>& notes) {
  // What is left of a note once the part that may differ is taken out.
  const auto withoutGenders = [](Note note) {
    note.genders.clear();
    return note;
  };
  const auto withoutTransitivity = [](Note note) {
    std::erase_if(note.marks,
                  [](Mark mark) { return mark == Mark::Transitive || mark == Mark::Intransitive; });
    return note;
  };
  std::vector<Note> merged;
  for (const Note& note : notes) {
    // Both notes must have a gender; one without any isn't absorbed by one that has it. Equal
    // notes with genders match too and fold into one.
    const auto byGender = std::find_if(merged.begin(), merged.end(), [&](const Note& other) {
      return !note.genders.empty() && !other.genders.empty() &&
             withoutGenders(note) == withoutGenders(other);
    });
    if (byGender != merged.end()) {
      for (const Gender gender : note.genders) {
        if (std::find(byGender->genders.begin(), byGender->genders.end(), gender) ==
            byGender->genders.end()) {
          // Genders are appended as they are met, not sorted, so the order of the input notes
          // decides the order of the words.
          byGender->genders.push_back(gender);
        }
      }
      continue;
    }
    const auto byTransitivity = std::find_if(merged.begin(), merged.end(), [&](const Note& other) {
      return note.partOfSpeech == PartOfSpeech::Verb && other.partOfSpeech == PartOfSpeech::Verb &&
             withoutTransitivity(note) == withoutTransitivity(other);
    });
    if (byTransitivity != merged.end()) {
      // Marks the two verbs share are ignored by Add, so only a missing transitivity is inserted,
      // at its sorted place.
      for (const Mark mark : note.marks) byTransitivity->Add(mark);
      continue;
    }
    merged.push_back(note);
  }
  return merged;
}

}  // namespace lotviza::dictgen
