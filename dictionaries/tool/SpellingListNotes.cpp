// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "SpellingListNotes.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_set>

#include "Text.h"

namespace lotviza::dictgen {

namespace {

// What Describe concludes from the forms. Participle and Comparative mark words that are forms of
// another word, which NoteFor passes on as inflected.
enum class Kind {
  Verb,
  ReflexiveVerb,
  Adjective,
  PluralAdjective,
  Participle,
  Comparative,
  Noun,
  PluralNoun
};

// The genders stay empty when the ending and the forms do not settle them, as for nouns in -а and
// -я.
struct Description {
  Kind kind;
  std::vector<Gender> genders = {};
};

using Forms = std::unordered_set<std::u32string>;
using Endings = std::initializer_list<std::u32string_view>;

constexpr Endings InfinitiveEndings{U"ться", U"тись", U"чься", U"ть", U"ти", U"чь"};
// Past tense and the persons of the present or future; no noun form of a
// word in -ть, -ти or -чь ends so (части, частью, ночам).
constexpr Endings VerbFormEndings{U"л",    U"ла",   U"ло",   U"ли",   U"лся",  U"лась", U"лось",
                                  U"лись", U"ет",   U"ёт",   U"ит",   U"ут",   U"ют",   U"ат",
                                  U"ят",   U"ется", U"ётся", U"ится", U"утся", U"ются", U"атся",
                                  U"ятся", U"ешь",  U"ёшь",  U"ишь"};
// The instrumental singular of masculine nouns (столом, юнцом, Чеховым) and
// the dative plural that nouns with a shifting vowel keep (юнцам); a past
// form of a verb (чах: чахла, чахли) never ends so.
constexpr Endings MasculineCaseEndings{U"ом", U"ем", U"ём", U"ым", U"ам", U"ям"};
constexpr Endings PluralCaseEndings{U"ам", U"ям", U"ами", U"ями", U"ах", U"ях"};
// Chosen by spelling: all consonant letters, ч and щ included, except й, which Describe treats in
// a branch of its own.
constexpr std::u32string_view HardConsonants = U"бвгджзклмнпрстфхцчшщ";

bool EndsWithAny(std::u32string_view text, Endings endings) {
  return std::any_of(endings.begin(), endings.end(),
                     [text](std::u32string_view ending) { return text.ends_with(ending); });
}

bool AnyFormEndsWith(const Forms& forms, Endings endings) {
  return std::any_of(forms.begin(), forms.end(),
                     [endings](const std::u32string& form) { return EndsWithAny(form, endings); });
}

// The word without its last `cut` characters, followed by `ending`.
std::u32string Rebuilt(std::u32string_view word, std::size_t cut, std::u32string_view ending) {
  // The cut is limited to the word's length, since an unsigned subtraction would otherwise wrap
  // round and keep the whole word.
  std::u32string result(word.substr(0, word.size() - std::min(cut, word.size())));
  result += ending;
  return result;
}

// Looks for exact forms, one of which is enough: for мама with a cut of 1 and the ending ы it asks
// for мамы. This is stricter than AnyFormEndsWith, which accepts any stem.
bool HasForm(const Forms& forms, std::u32string_view word, std::size_t cut, Endings endings) {
  return std::any_of(endings.begin(), endings.end(), [&](std::u32string_view ending) {
    return forms.contains(Rebuilt(word, cut, ending));
  });
}

std::u32string WithoutYo(std::u32string_view word) {
  std::u32string result(word);
  std::replace(result.begin(), result.end(), U'ё', U'е');
  return result;
}

// The word must not be empty, and word and forms must be in lower case, as the endings are. The
// order of the tests matters: verbs come before nouns in -ь and -и, and adjectives before nouns in
// -й, because their endings overlap.
std::optional<Description> Describe(std::u32string_view word, const Forms& forms) {
  const char32_t last = word.back();
  // The ending alone is not enough: часть ends in -ть, but with forms such as части and частью it
  // goes on to the branch for -ь.
  if (EndsWithAny(word, InfinitiveEndings) && AnyFormEndsWith(forms, VerbFormEndings)) {
    return Description{word.ends_with(U"ся") || word.ends_with(U"сь") ? Kind::ReflexiveVerb
                                                                      : Kind::Verb};
  }
  // All four letters of the ending are replaced: смеющийся must have смеющегося.
  if (EndsWithAny(word, {U"ийся", U"ыйся"}) && HasForm(forms, word, 4, {U"егося", U"огося"})) {
    return Description{Kind::Participle};
  }
  // The ending -ьего serves words like лисий, лисьего. A noun such as гений has no form of this
  // kind and reaches the branch for -й.
  if (EndsWithAny(word, {U"ый", U"ий", U"ой"}) &&
      HasForm(forms, word, 2, {U"ого", U"его", U"ьего"})) {
    return Description{Kind::Adjective};
  }
  if (EndsWithAny(word, {U"ые", U"ие"}) && HasForm(forms, word, 2, {U"ых", U"их"})) {
    return Description{Kind::PluralAdjective};
  }
  const bool hardConsonant = HardConsonants.find(last) != std::u32string_view::npos;
  // A possessive adjective: внучкин, внучкиной, внучкиным.
  if (hardConsonant && HasForm(forms, word, 0, {U"ой"}) && HasForm(forms, word, 0, {U"ым"})) {
    return Description{Kind::Adjective};
  }
  // The short variant only swaps the last letter: сильнее needs сильней.
  if (word.ends_with(U"ее") && HasForm(forms, word, 1, {U"й"})) {
    return Description{Kind::Comparative};
  }
  if ((last == U'ы' || last == U'и') && AnyFormEndsWith(forms, PluralCaseEndings)) {
    return Description{Kind::PluralNoun};
  }
  if (last == U'а' || last == U'я') {
    // One singular form is enough, since an entry's flags need not make all of them.
    const bool singular = HasForm(
        forms, word, 1, {U"ы", U"и", U"у", U"ю", U"ой", U"ей", U"ою", U"ею", U"ёй", U"ёю", U"е"});
    if (singular) return Description{Kind::Noun};
    // чудеса: чудесами, чудесам, чудесах and nothing singular.
    if (HasForm(forms, word, 0, {U"ми", U"м", U"х"})) return Description{Kind::PluralNoun};
    return std::nullopt;
  }
  if (hardConsonant) {
    // The second test catches a shifting vowel: отец has no form отеца, but отцом ends in -ом.
    if (HasForm(forms, word, 0, {U"а", U"у"}) || AnyFormEndsWith(forms, MasculineCaseEndings)) {
      return Description{Kind::Noun, {Gender::Masculine}};
    }
    return std::nullopt;
  }
  if (last == U'й') {
    // Not an oblique form such as Серёжей, whose only form is Серёжею.
    if (HasForm(forms, word, 1, {U"я", U"ем", U"ём"}))
      return Description{Kind::Noun, {Gender::Masculine}};
    return std::nullopt;
  }
  if (last == U'ь') {
    // The feminine form keeps the soft sign (ночь, ночью), the masculine ones replace it (конь,
    // коня), hence the cuts of 0 and 1. Коню is therefore not mistaken for a feminine
    // instrumental. A word with both sets of forms gets both genders.
    const bool feminine = HasForm(forms, word, 0, {U"ю"});
    const bool masculine = HasForm(forms, word, 1, {U"я", U"ем", U"ём"});
    if (feminine && masculine)
      return Description{Kind::Noun, {Gender::Masculine, Gender::Feminine}};
    if (feminine) return Description{Kind::Noun, {Gender::Feminine}};
    if (masculine) return Description{Kind::Noun, {Gender::Masculine}};
    return std::nullopt;
  }
  if (last == U'о' || last == U'е' || last == U'ё') {
    // The case form may replace the last letter (окно, окном) or follow it (поле, полем).
    if (!HasForm(forms, word, 1, {U"ом", U"ем", U"ём"}) && !HasForm(forms, word, 0, {U"м"})) {
      return std::nullopt;
    }
    // домишко and домище are masculine, пальтишко and жилище neuter.
    if (EndsWithAny(word, {U"ишко", U"ище"})) return Description{Kind::Noun};
    return Description{Kind::Noun, {Gender::Neuter}};
  }
  return std::nullopt;
}

// Kinds that need a mark add it and then fall through to the plain kind for the part of speech, so
// the order of the cases matters.
Note CommonNote(const Description& description) {
  Note note;
  switch (description.kind) {
    case Kind::ReflexiveVerb:
      note.Add(Mark::Reflexive);
      [[fallthrough]];
    case Kind::Verb:
      note.partOfSpeech = PartOfSpeech::Verb;
      break;
    case Kind::PluralAdjective:
      note.Add(Mark::PluralForms);
      [[fallthrough]];
    case Kind::Adjective:
    case Kind::Participle:
    case Kind::Comparative:  // never written: forms of other words
      note.partOfSpeech = PartOfSpeech::Adjective;
      break;
    case Kind::PluralNoun:
      note.Add(Mark::PluralOnly);
      [[fallthrough]];
    case Kind::Noun:
      note.partOfSpeech = PartOfSpeech::Noun;
      note.genders = description.genders;
      break;
  }
  return note;
}

// The part of speech is a proper name whatever the kind; the kind only adds genders or a plural
// mark. A surname declined as an adjective gets neither.
Note ProperNote(const Description& description) {
  Note note;
  note.partOfSpeech = PartOfSpeech::ProperName;
  if (description.kind == Kind::Noun) note.genders = description.genders;
  if (description.kind == Kind::PluralNoun) note.Add(Mark::PluralOnly);
  if (description.kind == Kind::PluralAdjective) note.Add(Mark::PluralForms);
  return note;
}

}  // namespace

// Gives nothing when the entry has no flags, when its flags make no form, or when the forms fit no
// pattern. The entry's own flags are used, not those FlagsOf joins, so that two entries of one
// spelling are described separately.
std::optional<WordNote> SpellingListNotes::NoteFor(const SpellingListEntry& entry) const {
  if (entry.word.empty() || entry.flags.empty()) return std::nullopt;
  const std::u32string word = ToLowerRussian(entry.word);
  Forms forms;
  // The rules are applied to the spelling of the list, because their endings and conditions are
  // compared letter by letter; only the results go to lower case, to be compared with the endings
  // in Describe.
  for (const std::u32string& form : list_.Forms(entry.word, entry.flags)) {
    forms.insert(ToLowerRussian(form));
  }
  if (forms.empty()) return std::nullopt;
  const std::optional<Description> description = Describe(word, forms);
  if (!description) return std::nullopt;
  const bool inflected =
      description->kind == Kind::Participle || description->kind == Kind::Comparative;
  const bool pluralOnly = description->kind == Kind::PluralNoun;
  const bool noun = pluralOnly || description->kind == Kind::Noun;
  // Tested on the entry itself, since the working copy is already in lower case.
  if (IsRussianCapital(entry.word.front())) {
    return WordNote{ProperNote(*description), inflected, noun, pluralOnly};
  }
  // Describe recognises only participles in -ся by their ending; the others decline like
  // adjectives and need a look at the list's verbs.
  if (description->kind == Kind::Adjective) {
    return WordNote{CommonNote(*description), inflected || IsParticiple(word), false, false};
  }
  return WordNote{CommonNote(*description), inflected, noun, pluralOnly};
}

// Each line undoes one way of forming a participle and asks the list for the result: читающий
// gives читают, читавший читать, читаемый читаем, прочитанный прочитать, открытый открыть. An
// adjective that merely looks alike fails: общий would give обт.
bool SpellingListNotes::IsParticiple(std::u32string_view word) const {
  const bool participle =
      (word.ends_with(U"щий") && IsVerbForm(Rebuilt(word, 3, U"т"))) ||
      (word.ends_with(U"вший") && IsVerb(Rebuilt(word, 4, U"ть"))) ||
      (word.ends_with(U"мый") && IsVerbForm(Rebuilt(word, 3, U"м"))) ||
      (EndsWithAny(word, {U"анный", U"янный"}) && IsVerb(Rebuilt(word, 4, U"ть"))) ||
      (EndsWithAny(word, {U"енный", U"ённый"}) && HasVerbForPassive(Rebuilt(word, 5, U""))) ||
      (word.ends_with(U"тый") && IsVerb(Rebuilt(word, 3, U"ть")));
  return participle;
}

bool SpellingListNotes::HasVerbForPassive(std::u32string_view stem) const {
  // The consonant before -енный often alternates with that of the verb:
  // брошенный from бросить, пущенный from пустить, поражённый from
  // поразить, освобождённый from освободить, оплаченный from оплатить,
  // утомлённый from утомить.
  struct Alternation {
    std::u32string_view participle;
    std::u32string_view verb;
  };
  // The first row leaves the stem as it is, for решённый from решить. An ending may stand in
  // several rows, and all that fit are tried: пущ becomes пуст and пут, and only a result found in
  // the list as a verb counts.
  static constexpr Alternation Alternations[] = {
      {U"", U""},    {U"ш", U"с"},  {U"щ", U"ст"}, {U"щ", U"т"},  {U"ж", U"з"},
      {U"ж", U"д"},  {U"жд", U"д"}, {U"ч", U"т"},  {U"вл", U"в"}, {U"бл", U"б"},
      {U"пл", U"п"}, {U"мл", U"м"}, {U"фл", U"ф"},
  };
  for (const Alternation& alternation : Alternations) {
    if (!stem.ends_with(alternation.participle)) continue;
    const std::u32string verbStem = Rebuilt(stem, alternation.participle.size(), alternation.verb);
    // The second ending covers verbs like просмотреть, from which просмотренный is formed.
    if (IsVerb(verbStem + U"ить") || IsVerb(verbStem + U"еть")) return true;
  }
  // вовлечённый from вовлечь, принесённый from принести, приведённый from
  // привести, заплетённый from заплести.
  if (stem.ends_with(U"ч") && IsVerb(std::u32string(stem) + U"ь")) return true;
  if (IsVerb(std::u32string(stem) + U"ти")) return true;
  // The final д or т gives way to с before -ти: привед becomes привести, заплет заплести.
  return (stem.ends_with(U"д") || stem.ends_with(U"т")) && IsVerb(Rebuilt(stem, 1, U"сти"));
}

// The ending is tested first, which spares most words the lookup. The ending is not proof, so the
// word must also be listed and its flags must make at least one verb form.
bool SpellingListNotes::IsVerb(std::u32string_view word) const {
  if (!EndsWithAny(word, InfinitiveEndings)) return false;
  // The list spells a verb with е where its participle may have ё
  // (ввернуть, ввёрнутый).
  if (word.find(U'ё') != std::u32string_view::npos && IsVerb(WithoutYo(word))) return true;
  // These are the joined flags of all entries of the word, so a verb is found even when a noun of
  // the same spelling is listed too.
  const std::u32string* flags = list_.FlagsOf(word);
  if (flags == nullptr) return false;
  const std::vector<std::u32string> forms = list_.Forms(word, *flags);
  return std::any_of(forms.begin(), forms.end(),
                     [](const std::u32string& form) { return EndsWithAny(form, VerbFormEndings); });
}

bool SpellingListNotes::IsVerbForm(std::u32string_view form) const {
  if (form.find(U'ё') != std::u32string_view::npos && IsVerbForm(WithoutYo(form))) return true;
  const std::vector<std::u32string> words = list_.WordsMaking(form);
  return std::any_of(words.begin(), words.end(), [this, form](const std::u32string& word) {
    // WordsMaking also returns the form itself when it is listed; that does not show that a verb
    // makes it.
    return word != form && IsVerb(word);
  });
}

}  // namespace lotviza::dictgen
