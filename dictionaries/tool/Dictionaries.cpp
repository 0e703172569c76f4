// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Dictionaries.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "CodePage1251.h"
#include "Grammar.h"
#include "LemmaNotes.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// What the word list says about one headword: it may stand for several
// entries (ёлка and елка, роза and Роза, печь the noun and the verb).
struct WordFacts {
  bool common = false;                      // a common word
  bool proper = false;                      // a proper name
  bool fromList = false;                    // known from the spelling list alone
  std::vector<std::u32string> properKinds;  // «имя», «географическое название» …
  std::vector<std::u32string> commonNotes;
  std::vector<std::u32string> properNotes;
};

// A proper name known from the spelling list alone: the list says no more.
constexpr std::u32string_view ListProperKind = U"имя собственное";

// A headword (Windows-1251 capitals) in the lexicon's small letters.
std::string SmallLetters(std::string_view headword) {
  std::string small(headword);
  for (char& byte : small) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0xC0 && b <= 0xDF) byte = static_cast<char>(b + 0x20);
  }
  return small;
}

// What the lexicon makes of a word of the spelling list.
enum class ListWordReading {
  Unknown,     // no parse at all
  AdverbOnly,  // only the neuter short form of an adjective, ending in -о or -е
  Known,       // anything else: its lemma, if the dictionary takes it, is there
};

ListWordReading ReadingOf(const Lexicon& lexicon, const std::string& small) {
  const std::vector<LexiconParse> parses = lexicon.ParsesOf(small);
  if (parses.empty()) return ListWordReading::Unknown;
  // о and е in Windows-1251.
  const bool adverbEnding = small.ends_with('\xEE') || small.ends_with('\xE5');
  const bool shortNeuterOnly = std::all_of(parses.begin(), parses.end(), [&](LexiconParse parse) {
    const std::string_view tag = lexicon.TagOf(parse);
    return TagHas(tag, "ADJS") && TagHas(tag, "neut") && TagHas(tag, "sing");
  });
  return adverbEnding && shortNeuterOnly ? ListWordReading::AdverbOnly : ListWordReading::Known;
}

template <typename T>
void AppendOnce(std::vector<T>& values, T value) {
  if (std::find(values.begin(), values.end(), value) == values.end()) {
    values.push_back(std::move(value));
  }
}

std::u32string Join(const std::vector<std::u32string>& values, std::u32string_view separator) {
  std::u32string result;
  for (const std::u32string& value : values) {
    if (!result.empty()) result += separator;
    result += value;
  }
  return result;
}

// The thesaurus writes names in small letters (англия); the word list knows
// them with their capital.
std::u32string ProperSpelling(const WordList& list, const std::u32string& word) {
  if (word.empty() || list.FlagsOf(word) != nullptr) return word;
  std::u32string capitalised = word;
  capitalised.front() = ToUpperRussian(capitalised.front());
  return list.FlagsOf(capitalised) != nullptr ? capitalised : word;
}

bool GivesSynonyms(const Meaning& meaning) {
  return meaning.label == SynonymLabel || meaning.label == SimilarTermLabel;
}

// The synonyms of each headword, as the crossword dictionary explains it:
// those of its own thesaurus entry (synonyms and similar terms), and, for a
// word without an entry, the entries that list it among their synonyms,
// those from the smallest groups first: a group of six names for a father
// says more about "папа" than one of thirty names for the clergy.
class SynonymIndex {
 public:
  explicit SynonymIndex(const std::vector<ThesaurusEntry>& thesaurus) {
    std::unordered_map<std::string, std::vector<std::pair<std::size_t, std::u32string>>> listedIn;
    for (const ThesaurusEntry& entry : thesaurus) {
      const std::optional<std::string> headword = MakeHeadword(entry.word);
      if (!headword) continue;
      for (const Meaning& meaning : entry.meanings) {
        if (!GivesSynonyms(meaning)) continue;
        for (const std::u32string& word : meaning.words) {
          const std::optional<std::string> other = MakeHeadword(word);
          if (other == headword) continue;
          AppendOnce(own_[*headword], word);
          // Only plain synonyms count the other way round: a similar term
          // is often wider than the word it is listed for.
          if (other && meaning.label == SynonymLabel) {
            listedIn[*other].emplace_back(meaning.words.size(), entry.word);
          }
        }
      }
    }
    for (auto& [headword, candidates] : listedIn) {
      std::stable_sort(candidates.begin(), candidates.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; });
      std::vector<std::u32string>& words = listedIn_[headword];
      for (auto& candidate : candidates) AppendOnce(words, std::move(candidate.second));
    }
  }

  const std::vector<std::u32string>* For(const std::string& headword) const {
    for (const auto* index : {&own_, &listedIn_}) {
      const auto found = index->find(headword);
      if (found != index->end() && !found->second.empty()) return &found->second;
    }
    return nullptr;
  }

 private:
  std::unordered_map<std::string, std::vector<std::u32string>> own_;
  std::unordered_map<std::string, std::vector<std::u32string>> listedIn_;
};

}  // namespace

DictionaryFile BuildCrosswordDictionary(const Lexicon& lexicon, const WordList& list,
                                        const std::vector<ThesaurusEntry>& thesaurus) {
  std::unordered_map<std::string, WordFacts> facts;

  // Every lemma of the lexicon that the dictionary takes, with its note.
  std::vector<std::vector<bool>> headForms(lexicon.ParadigmCount());
  for (std::uint16_t p = 0; p < headForms.size(); ++p) {
    const std::string_view normalTag = lexicon.TagOf({p, 0});
    for (std::uint16_t f = 0; f < lexicon.FormCount(p); ++f) {
      headForms[p].push_back(IsHeadForm(lexicon.TagOf({p, f}), normalTag));
    }
  }
  lexicon.ForEachForm([&](std::string_view form, LexiconParse parse) {
    const std::string_view tag = lexicon.TagOf(parse);
    if (!headForms[parse.paradigm][parse.form] && !IsSuppletiveSuperlative(form, tag)) return;
    const std::optional<LemmaNote> note = NoteForLemma(tag);
    if (!note) return;
    std::u32string word;
    for (const char byte : form)
      word.push_back(cp1251::CharacterOf(static_cast<unsigned char>(byte)));
    const std::optional<std::string> headword = MakeHeadword(word);
    if (!headword) return;
    WordFacts& entry = facts[*headword];
    const bool proper = !note->kinds.empty();
    (proper ? entry.proper : entry.common) = true;
    if (proper) AppendOnce(entry.properKinds, note->kinds);
    AppendOnce(proper ? entry.properNotes : entry.commonNotes, note->text);
  });

  // Words of the spelling list that the lexicon does not know at all keep
  // the note their flags give, unless it makes them a form of another word.
  // A small word of the list that the lexicon knows only as the neuter short
  // form of an adjective (правдиво, излишне) is the adverb of that spelling,
  // which the lexicon has no entry of its own for: it stays, as an adverb.
  const auto addAdverb = [&facts](const std::string& headword) {
    WordFacts& word = facts[headword];
    word.fromList = true;
    word.common = true;
    AppendOnce(word.commonNotes, std::u32string(U"наречие"));
  };
  std::unordered_map<std::string, ListWordReading> readings;  // by headword
  const auto readingOf = [&](const std::string& headword) {
    auto [reading, inserted] = readings.try_emplace(headword, ListWordReading::Unknown);
    if (inserted) reading->second = ReadingOf(lexicon, SmallLetters(headword));
    return reading->second;
  };
  const GrammarNotes notes(list);
  for (const WordListEntry& entry : list.Entries()) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword) continue;
    if (const auto lemma = facts.find(*headword); lemma != facts.end() && !lemma->second.fromList) {
      continue;
    }
    const ListWordReading reading = readingOf(*headword);
    if (reading == ListWordReading::Known) continue;
    const bool proper = IsRussianCapital(entry.word.front());
    if (reading == ListWordReading::AdverbOnly) {
      if (!proper) addAdverb(*headword);
      continue;
    }
    const std::optional<WordNote> note = notes.NoteFor(entry);
    if (note && note->inflected) continue;
    WordFacts& word = facts[*headword];
    word.fromList = true;
    (proper ? word.proper : word.common) = true;
    if (proper) AppendOnce(word.properKinds, std::u32string(ListProperKind));
    if (note) AppendOnce(proper ? word.properNotes : word.commonNotes, note->text);
  }

  // Such adverbs among the thesaurus' own words too (правдиво, честолюбиво).
  for (const ThesaurusEntry& entry : thesaurus) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword || facts.contains(*headword)) continue;
    if (readingOf(*headword) == ListWordReading::AdverbOnly) {
      addAdverb(*headword);
    }
  }

  const SynonymIndex synonyms(thesaurus);
  DictionaryFile file;
  for (const auto& [headword, word] : facts) {
    std::u32string explanation;
    if (const std::vector<std::u32string>* found = synonyms.For(headword)) {
      std::vector<std::u32string> words;
      for (const std::u32string& synonym : *found) words.push_back(ProperSpelling(list, synonym));
      explanation = Join(words, U", ");
      const std::u32string kinds = Join(word.properKinds, U", ");
      if (word.proper && !word.common) {
        explanation = kinds + U"; " + explanation;
      } else if (word.proper) {
        explanation += U"; также " + kinds;
      }
    } else {
      std::vector<std::u32string> parts = MergeGenders(word.commonNotes);
      for (std::u32string& note : MergeGenders(word.properNotes)) parts.push_back(std::move(note));
      explanation = Join(parts, U"; ");
    }
    file.Add(headword, explanation);
  }
  return file;
}

DictionaryFile BuildExplanatoryDictionary(const std::vector<ThesaurusEntry>& thesaurus) {
  std::unordered_map<std::string, std::vector<Meaning>> meanings;
  for (const ThesaurusEntry& entry : thesaurus) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword) continue;
    for (const Meaning& meaning : entry.meanings) AppendOnce(meanings[*headword], meaning);
  }
  DictionaryFile file;
  for (const auto& [headword, list] : meanings) {
    std::vector<std::u32string> parts;
    for (const Meaning& meaning : list) {
      const std::u32string words = Join(meaning.words, U", ");
      parts.push_back(meaning.label.empty() ? words : meaning.label + U": " + words);
    }
    file.Add(headword, Join(parts, U"; "));
  }
  return file;
}

DictionaryFile BuildJokeDictionary(const std::vector<JokeEntry>& jokes) {
  DictionaryFile file;
  for (const JokeEntry& joke : jokes) {
    if (const std::optional<std::string> headword = MakeHeadword(joke.word)) {
      file.Add(*headword, joke.definition);
    }
  }
  return file;
}

}  // namespace lotviza::dictgen
