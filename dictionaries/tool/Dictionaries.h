// The three dictionaries of the program, built from their sources.
//
//   dic1.txt, the crossword dictionary: every word of the spelling list that
//     can be explained, by its synonyms from the thesaurus where it has any,
//     otherwise by a grammatical note (Grammar.h). Thesaurus words the list
//     accepts as forms of its words (быстро from быстрый) are added with
//     their synonyms. A word with no synonyms and no note (an inflected form
//     listed on its own) is left out.
//   dic2.txt, the explanatory dictionary: every thesaurus word of Russian
//     letters with all its meanings, label and words, in the thesaurus's
//     order.
//   dic3.txt, the joke dictionary: the project's own mock definitions.
#pragma once

#include <vector>

#include "DictionaryFile.h"
#include "JokeSource.h"
#include "Thesaurus.h"
#include "WordList.h"

namespace lotviza::dictgen {

DictionaryFile BuildCrosswordDictionary(const WordList& list,
                                        const std::vector<ThesaurusEntry>& thesaurus);

DictionaryFile BuildExplanatoryDictionary(const std::vector<ThesaurusEntry>& thesaurus);

DictionaryFile BuildJokeDictionary(const std::vector<JokeEntry>& jokes);

}  // namespace lotviza::dictgen
