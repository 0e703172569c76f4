// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Short grammatical notes for the words of the spelling list, as the
// crossword dictionary gives them to words the thesaurus does not explain.
//
// The flags of a word name its suffix classes; what they tell is read from
// the forms they make, never from the flag letters alone, since one class
// serves several paradigms (a class that makes the comparative of an
// adjective also declines some nouns). The word's ending and its forms
// together say:
//   - a verb: an infinitive ending (-ть, -ти, -чь, with -ся for a reflexive
//     verb) and personal or past forms;
//   - an adjective: -ый, -ий, -ой with the case forms -ого/-его; a participle
//     when it ends in -ся, or when the list holds the verb it is formed from
//     (-щий from the third person plural, -вший, -анный, -енный, -тый from
//     the infinitive, allowing for the usual change of consonant before
//     -енный, -мый from the first person plural);
//   - a noun with its gender: masculine for a hard consonant or -й with
//     masculine case forms, feminine for -ь with the instrumental -ью, neuter
//     for -о, -е, -ё with the instrumental -ом/-ем; plural for a word whose
//     only forms are plural. Nouns in -а, -я decline alike whatever their
//     gender (мама, папа), so their note names no gender; neither does one of
//     -ище or -ишко, which can be of either gender;
//   - a comparative: -ее with the short variant -ей.
// A word with a capital letter is a proper name and is marked as one. A word
// whose forms fit none of these (an inflected form listed on its own, a
// form of irregular spelling) gets no note.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Note.h"
#include "SpellingList.h"

namespace lotviza::dictgen {

struct WordNote {
  Note note;
  bool inflected = false;  // a participle or a comparative: a form of another word
  bool noun = false;
  bool pluralOnly = false;  // a noun whose forms are all plural (ножницы, опилки)
};

class SpellingListNotes {
 public:
  explicit SpellingListNotes(const SpellingList& list) : list_(list) {}

  /// The note for an entry of the list, or nothing when its flags
  /// do not say what the word is.
  std::optional<WordNote> NoteFor(const SpellingListEntry& entry) const;

 private:
  // An adjective of the list that is the participle of a listed verb.
  bool IsParticiple(std::u32string_view word) const;
  // A listed verb whose past passive participle is stem + -енный.
  bool HasVerbForPassive(std::u32string_view stem) const;
  // A listed verb: infinitive ending and forms of a verb.
  bool IsVerb(std::u32string_view word) const;
  // A form some listed verb makes.
  bool IsVerbForm(std::u32string_view form) const;

  const SpellingList& list_;
};

}  // namespace lotviza::dictgen
