// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The three dictionaries of the program, built from their sources.
//
//   dic1.txt, the crossword dictionary: every lemma of the lexicon that a
//     crossword may ask for (LexiconNotes.h), first names and surnames only
//     when the spelling list or the thesaurus knows them, variants in -ье of
//     nouns in -ие only when the list has them; and the words of the
//     spelling list that the lexicon holds neither as lemmas nor plainly as
//     forms of a headword (a name is read by the lexicon's proper names
//     alone; a noun whose declension leaves the lexemes it is read in, or a
//     plural noun without a listed singular or used by the thesaurus, is a
//     word of its own), unless their flags show them to be participles or
//     comparatives.
//     A word is explained by its grammatical note, the lexicon's
//     (LexiconNotes.h) or for a word of the list alone that of its flags
//     (SpellingListNotes.h), obscene words and slurs marked so (OffensiveWords.h);
//     then by its synonyms from the thesaurus: those of its own entry, or
//     for a word without one a few of the entries listing it. Homonyms share
//     one line, their notes joined by "; ". A word of the list with no
//     synonyms and no note is left out.
//   dic2.txt, the explanatory dictionary: every thesaurus word of Russian
//     letters with all its meanings, label and words, in the thesaurus's
//     order.
//   dic3.txt, the joke dictionary: the project's own mock definitions.
#pragma once

#include <cstddef>
#include <vector>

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
  /// Lines with synonyms from the word's own thesaurus entry, and lines with
  /// those of the entries listing it.
  std::size_t ownSynonyms = 0;
  std::size_t listedInSynonyms = 0;
  /// Surnames of the list of famous ones that the lexicon holds.
  std::size_t famousSurnames = 0;
  /// Adjectives of small places left out (ЧЕРНОЗЕМЕЛЬСКИЙ).
  std::size_t placeAdjectives = 0;
};

DictionaryFile BuildCrosswordDictionary(const Lexicon& lexicon, const SpellingList& list,
                                        const std::vector<ThesaurusEntry>& thesaurus,
                                        CrosswordStatistics* statistics = nullptr);

DictionaryFile BuildExplanatoryDictionary(const std::vector<ThesaurusEntry>& thesaurus);

DictionaryFile BuildJokeDictionary(const std::vector<JokeEntry>& jokes);

}  // namespace lotviza::dictgen
