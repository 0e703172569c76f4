#include "Dictionaries.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "Grammar.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// What the word list says about one headword: it may stand for several
// entries (ёлка and елка, роза and Роза, печь the noun and the verb).
struct WordFacts {
  bool common = false;  // a word in small letters, or a form of one
  bool proper = false;  // a word with a capital letter
  std::vector<std::u32string> commonNotes;
  std::vector<std::u32string> properNotes;
};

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

DictionaryFile BuildCrosswordDictionary(const WordList& list,
                                        const std::vector<ThesaurusEntry>& thesaurus) {
  const GrammarNotes notes(list);
  std::unordered_map<std::string, WordFacts> facts;
  for (const WordListEntry& entry : list.Entries()) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword) continue;
    WordFacts& word = facts[*headword];
    const bool proper = IsRussianCapital(entry.word.front());
    (proper ? word.proper : word.common) = true;
    if (std::optional<std::u32string> note = notes.NoteFor(entry)) {
      AppendOnce(proper ? word.properNotes : word.commonNotes, std::move(*note));
    }
  }
  for (const ThesaurusEntry& entry : thesaurus) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword || facts.contains(*headword)) continue;
    if (!list.WordsMaking(entry.word).empty()) facts[*headword].common = true;
  }

  const SynonymIndex synonyms(thesaurus);
  DictionaryFile file;
  for (const auto& [headword, word] : facts) {
    std::u32string explanation;
    if (const std::vector<std::u32string>* found = synonyms.For(headword)) {
      std::vector<std::u32string> words;
      for (const std::u32string& synonym : *found) words.push_back(ProperSpelling(list, synonym));
      explanation = Join(words, U", ");
      if (word.proper && !word.common) {
        explanation = U"имя собственное; " + explanation;
      } else if (word.proper) {
        explanation += U"; также имя собственное";
      }
    } else {
      std::vector<std::u32string> parts = word.commonNotes;
      parts.insert(parts.end(), word.properNotes.begin(), word.properNotes.end());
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
