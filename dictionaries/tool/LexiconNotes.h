// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the crossword dictionary says of a lemma of the lexicon, read from
// the tag of its normal form (Lexicon.h): which lemmas it takes and the
// grammatical note that explains one the thesaurus does not.
//
// Taken: nouns (common and proper), full adjectives, infinitives, adverbs,
// numerals, pronouns, predicatives and interjections. Left out: whatever is
// inflected (participles, gerunds, short forms, comparatives, personal verb
// forms standing as a lexeme's first form), prepositions, conjunctions and
// particles, initials, patronymics, organisations (unless also places), and
// what the lexicon marks as a misprint or a distorted form.
//
// A note names the part of speech; for a noun its gender (мужского,
// женского, среднего или общего рода), «несклоняемое», «одушевлённое» and
// «только множественное число» where they hold; for a verb its aspect and
// transitivity; then the style marks as dictionaries write them (устар.,
// разг., жарг.) and «аббревиатура». A proper name starts with its kind: «имя»,
// «фамилия», «географическое название», «организация»,
// «торговая марка».
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Note.h"

namespace lotviza::dictgen {

/// True when a form of a paradigm stands as a headword beside its normal
/// form (tag of form 0): the normal form itself, a spelling variant of it
/// (жаренье beside жарение: the same tag with a variant mark such as
/// V-be).
bool IsHeadForm(std::string_view tag, std::string_view normalTag);

/// True for the superlatives of another stem that dictionaries list as
/// adjectives of their own (лучший, худший, высший, низший with хороший,
/// плохой, высокий, низкий), as opposed to the regular ones in -ейший,
/// -айший and наи-. form is in Windows-1251 small letters.
bool IsSuppletiveSuperlative(std::string_view form, std::string_view tag);

/// The note for a lemma whose normal form has this tag, or nothing when the
/// crossword dictionary leaves such lemmas out.
std::optional<Note> NoteForLemma(std::string_view tag);

}  // namespace lotviza::dictgen
