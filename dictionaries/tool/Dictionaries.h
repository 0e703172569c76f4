// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The three dictionaries of the program, built from their sources.
//
//   dic1.txt, the crossword dictionary: every lemma of the lexicon that a
//     crossword may ask for (LexiconNotes.h), first names and surnames only
//     when the spelling list or the thesaurus knows them, variants in -ье of
//     nouns in -ие only when the list has them; the words of the spelling
//     list that the lexicon holds neither as lemmas nor plainly as forms of
//     a headword (a name is read by the lexicon's proper names alone; a noun
//     whose declension leaves the lexemes it is read in, or a plural noun
//     without a listed singular or used by the thesaurus, is a word of its
//     own), unless their flags show them to be participles or comparatives;
//     and every word the project's definitions (Definitions.h) or its notes
//     file define. Left out, unless defined: places only the lexicon knows,
//     names only the spelling list knows, adjectives in не- the list lacks,
//     and the words the notes file drops.
//     A line gives the word's definition, then its grammatical note (the
//     notes file's, else the lexicon's (LexiconNotes.h) or for a word of
//     the list alone that of its flags (SpellingListNotes.h), obscene words
//     and slurs marked so (OffensiveWords.h), none of a common word for a
//     word defined as a name alone), then at most five synonyms from the
//     thesaurus: words of its own entry of the same part of speech whose own
//     entry lists it back. Homonyms share one line, their notes joined by
//     "; ". Defined words come first (DictionaryFile.h).
//   dic2.txt, the explanatory dictionary: the defined lines of dic1 alone.
//   dic3.txt, the joke dictionary: the project's own mock definitions.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "Definitions.h"
#include "DictionaryFile.h"
#include "JokeSource.h"
#include "Lexicon.h"
#include "SpellingList.h"
#include "Thesaurus.h"

namespace lotviza::dictgen {

/// What a build of the crossword dictionary tells besides its lines.
struct CrosswordStatistics {
  /// Words of the spelling list that the lexicon reads as forms of other
  /// words (ПРЕТОРИЯ, ЭКСПОНЕНТА, ОПИЛКИ) and that are headwords of their own.
  std::size_t listWordsReadAsForms = 0;
  /// Lines with synonyms.
  std::size_t withSynonyms = 0;
  /// Surnames of the list of famous ones that the lexicon holds.
  std::size_t famousSurnames = 0;
  /// Adjectives of small places left out (ЧЕРНОЗЕМЕЛЬСКИЙ).
  std::size_t placeAdjectives = 0;
  /// Words left out for want of a definition: places only the lexicon
  /// knows, names only the spelling list knows, adjectives in не-.
  std::size_t placesLeftOut = 0;
  std::size_t listNamesLeftOut = 0;
  std::size_t negatedAdjectivesLeftOut = 0;
  /// Headwords with a definition, by the field of their senses (a word
  /// defined in two fields counts in both).
  std::map<std::string, std::size_t> definedByField;
};

DictionaryFile BuildCrosswordDictionary(const Lexicon& lexicon, const SpellingList& list,
                                        const std::vector<ThesaurusEntry>& thesaurus,
                                        const Definitions& definitions,
                                        const NoteOverrides& overrides,
                                        CrosswordStatistics* statistics = nullptr);

DictionaryFile BuildExplanatoryDictionary(const DictionaryFile& crossword);

DictionaryFile BuildJokeDictionary(const std::vector<JokeEntry>& jokes);

}  // namespace lotviza::dictgen
