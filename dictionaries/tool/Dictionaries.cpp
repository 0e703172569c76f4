// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Dictionaries.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "Definitions.h"
#include "FamousSurnames.h"
#include "LexiconNotes.h"
#include "OffensiveWords.h"
#include "SpellingListNotes.h"
#include "Text.h"
#include "cp1251/CodePage1251.h"

namespace lotviza::dictgen {

namespace {

// What the dictionary knows of one headword, kept in parts until its line is
// written: the notes of its readings, for it may stand for several (ёлка and
// елка, роза and Роза, печь the noun and the verb).
struct WordFacts {
  bool fromList = false;  // known from the spelling list alone
  std::vector<Note> commonNotes;
  std::vector<Note> properNotes;
};

// A headword (Windows-1251 capitals) in the lexicon's small letters.
std::string SmallLetters(std::string_view headword) {
  std::string small(headword);
  for (char& byte : small) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0xC0 && b <= 0xDF) byte = static_cast<char>(b + 0x20);
  }
  return small;
}

bool EndsWithAny(std::u32string_view word, std::initializer_list<std::u32string_view> endings) {
  return std::any_of(endings.begin(), endings.end(),
                     [word](std::u32string_view ending) { return word.ends_with(ending); });
}

bool IsProperTag(std::string_view tag) {
  return TagHas(tag, "Name") || TagHas(tag, "Surn") || TagHas(tag, "Patr") || TagHas(tag, "Geox") ||
         TagHas(tag, "Orgn") || TagHas(tag, "Trad");
}

// What the lexicon makes of a word of the spelling list. The lexicon holds
// small letters only; its proper names are told apart by their tags, so a
// capitalised word of the list is read by its proper-name parses alone and a
// small one by the others (Претория is no genitive of преторий).
enum class ListWordReading {
  Unknown,     // no parse at all
  AdverbOnly,  // only the neuter short form of an adjective, ending in -о or -е
  OwnWord,     // read as forms of other words only, but a word of its own
  Lexicons,    // a lemma of the lexicon, or plainly a form of a dic1 headword
};

class ListWordReader {
 public:
  ListWordReader(const Lexicon& lexicon, const SpellingList& list,
                 const std::function<bool(const std::string&)>& isLexiconHeadword,
                 const std::function<bool(const std::string&)>& thesaurusKnows)
      : lexicon_(lexicon),
        list_(list),
        isLexiconHeadword_(isLexiconHeadword),
        thesaurusKnows_(thesaurusKnows) {}

  ListWordReading Read(const SpellingListEntry& entry, const std::optional<WordNote>& note) const {
    const bool proper = IsRussianCapital(entry.word.front());
    const std::string small = Small(entry.word);
    const std::vector<LexiconParse> parses = ParsesOf(small, proper);
    if (parses.empty()) {
      // A name that the lexicon reads only as common words: the list's own
      // if it declines as a noun (Претория), else a piece of a name of
      // several words (Канарские).
      if (lexicon_.ParsesOf(small).empty()) return ListWordReading::Unknown;
      return note && note->noun ? ListWordReading::OwnWord : ListWordReading::Lexicons;
    }
    // о and е in Windows-1251.
    const bool adverbEnding = small.ends_with('\xEE') || small.ends_with('\xE5');
    const bool shortNeuterOnly = std::all_of(parses.begin(), parses.end(), [&](LexiconParse parse) {
      const std::string_view tag = lexicon_.TagOf(parse);
      return TagHas(tag, "ADJS") && TagHas(tag, "neut") && TagHas(tag, "sing");
    });
    if (!proper && adverbEnding && shortNeuterOnly) return ListWordReading::AdverbOnly;
    const bool lexiconDecides = std::any_of(parses.begin(), parses.end(), [&](LexiconParse parse) {
      const std::string_view tag = lexicon_.TagOf(parse);
      return TagHas(tag, "Patr") || TagHas(tag, "Orgn") ||
             IsHeadForm(tag, lexicon_.TagOf({parse.paradigm, 0})) ||
             IsSuppletiveSuperlative(small, tag);
    });
    if (lexiconDecides) return ListWordReading::Lexicons;
    if (note && note->pluralOnly) {
      // A plural noun (опилки, кулуары) is a word of its own when the list
      // has no singular for it or the thesaurus uses it as a word; the
      // plural of a word the list holds in the singular (стулья, сыновья) is
      // a form of that word.
      if (thesaurusKnows_(*MakeHeadword(entry.word))) return ListWordReading::OwnWord;
      const bool singularListed =
          std::any_of(parses.begin(), parses.end(), [&](LexiconParse parse) {
            std::u32string singular = Characters(lexicon_.NormalFormOf(small, parse));
            if (proper) singular.front() = ToUpperRussian(singular.front());
            return list_.FlagsOf(singular) != nullptr;
          });
      return singularListed ? ListWordReading::Lexicons : ListWordReading::OwnWord;
    }
    // A noun of the list that the lexicon reads as a form of a headword: a
    // case form of the list's declension outside all the lexemes it is read
    // in (an instrumental экспонентой, a plural Сиракуз) shows a word of its
    // own. The lexicon lacks many instrumentals in -ою: they show nothing.
    // A nominative reading makes it the same word in another gender or
    // spelling (Андреева with Андреев).
    if (!note || !note->noun) return ListWordReading::Lexicons;
    if (std::any_of(parses.begin(), parses.end(),
                    [&](LexiconParse parse) { return TagHas(lexicon_.TagOf(parse), "nomn"); })) {
      return ListWordReading::Lexicons;
    }
    std::vector<std::pair<std::uint16_t, std::string>> lexemes;
    for (const LexiconParse parse : parses) {
      std::string normal = lexicon_.NormalFormOf(small, parse);
      if (isLexiconHeadword_(Capitals(normal))) {
        lexemes.emplace_back(parse.paradigm, std::move(normal));
      }
    }
    if (lexemes.empty()) return ListWordReading::OwnWord;
    for (const std::u32string& form : list_.Forms(entry.word, entry.flags)) {
      const std::string smallForm = Small(form);
      const std::vector<LexiconParse> formParses = ParsesOf(smallForm, proper);
      if (formParses.empty() && EndsWithAny(form, {U"ою", U"ею", U"ёю"})) continue;
      const bool inLexeme =
          std::any_of(formParses.begin(), formParses.end(), [&](LexiconParse parse) {
            const std::pair<std::uint16_t, std::string> lexeme(
                parse.paradigm, lexicon_.NormalFormOf(smallForm, parse));
            return std::find(lexemes.begin(), lexemes.end(), lexeme) != lexemes.end();
          });
      if (!inLexeme) return ListWordReading::OwnWord;
    }
    return ListWordReading::Lexicons;
  }

  // Whether the lexicon reads a small-letter spelling as an adverb only.
  bool IsAdverbOnly(const std::string& headword) const {
    const std::string small = SmallLetters(headword);
    const std::vector<LexiconParse> parses = ParsesOf(small, false);
    if (parses.empty()) return false;
    const bool adverbEnding = small.ends_with('\xEE') || small.ends_with('\xE5');
    return adverbEnding && std::all_of(parses.begin(), parses.end(), [&](LexiconParse parse) {
             const std::string_view tag = lexicon_.TagOf(parse);
             return TagHas(tag, "ADJS") && TagHas(tag, "neut") && TagHas(tag, "sing");
           });
  }

 private:
  std::vector<LexiconParse> ParsesOf(const std::string& small, bool proper) const {
    std::vector<LexiconParse> parses = lexicon_.ParsesOf(small);
    std::erase_if(parses,
                  [&](LexiconParse parse) { return IsProperTag(lexicon_.TagOf(parse)) != proper; });
    return parses;
  }

  // Small letters with ё as е: the lexicon's lookup takes е for either.
  static std::string Small(std::u32string_view word) {
    std::string small;
    for (char32_t c : ToLowerRussian(word)) {
      if (c == U'ё') c = U'е';
      const std::optional<unsigned char> byte = Cp1251Byte(c);
      small.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    return small;
  }

  static std::u32string Characters(std::string_view bytes) {
    std::u32string text;
    for (const char byte : bytes)
      text.push_back(cp1251::CharacterOf(static_cast<unsigned char>(byte)));
    return text;
  }

  static std::string Capitals(std::string small) {
    for (char& byte : small) {
      const auto b = static_cast<unsigned char>(byte);
      if (b >= 0xE0) byte = static_cast<char>(b - 0x20);
      if (b == 0xB8) byte = '\xC5';  // ё: a headword writes Е
    }
    return small;
  }

  const Lexicon& lexicon_;
  const SpellingList& list_;
  const std::function<bool(const std::string&)>& isLexiconHeadword_;
  const std::function<bool(const std::string&)>& thesaurusKnows_;
};

// The lexicon names thousands of villages and districts by an adjective
// (ЧЕРНОЗЕМЕЛЬСКИЙ, САРАКТАШСКИЙ, ВЕРХНЕМАМОНСКИЙ) that no solver wants. Such
// an adjective ends in -ский, -цкий, -ской or -цкой, and neither the spelling
// list nor the thesaurus knows it. It stays when it is formed from a common
// noun (прорабский from прораб, щетинский from щетина, немецкий from немец)
// or is a known adjective after не- or a linking vowel (крупнокрестьянский);
// one in -ческий always stays (formed from words in -ика, -изм). Known: the headwords of
// the list and the thesaurus; nouns: common-noun headwords.
bool IsPlaceAdjective(const std::string& headword, const std::unordered_set<std::string>& known,
                      const std::unordered_set<std::string>& nouns) {
  std::u32string word;
  for (const char byte : headword)
    word.push_back(cp1251::CharacterOf(static_cast<unsigned char>(byte)));
  if (!EndsWithAny(word, {U"СКИЙ", U"СКОЙ", U"ЦКИЙ", U"ЦКОЙ"}) || word.ends_with(U"ЧЕСКИЙ")) {
    return false;
  }
  const auto isIn = [](const std::unordered_set<std::string>& set, std::u32string_view text) {
    const std::optional<std::string> candidate = MakeHeadword(text);
    return candidate && set.contains(*candidate);
  };
  const std::u32string stem = word.substr(0, word.size() - 4);
  std::vector<std::u32string> bases{stem};
  for (const char32_t ending : std::u32string_view(U"ЬАОЯЕИЫ")) bases.push_back(stem + ending);
  if (word[word.size() - 4] == U'Ц') {
    for (const std::u32string_view ending : {U"Ц", U"К", U"ЕЦ", U"Т"}) {
      bases.push_back(stem + std::u32string(ending));
    }
  }
  if (stem.ends_with(U'Н')) {
    bases.push_back(stem.substr(0, stem.size() - 1));
    bases.push_back(stem.substr(0, stem.size() - 1) + U"Я");
  }
  if (std::any_of(bases.begin(), bases.end(),
                  [&](const std::u32string& base) { return isIn(nouns, base); })) {
    return false;
  }
  if (word.starts_with(U"НЕ") && isIn(known, std::u32string_view(word).substr(2))) return false;
  for (std::size_t i = 2; i + 5 < word.size(); ++i) {
    if ((word[i] == U'О' || word[i] == U'Е') &&
        isIn(known, std::u32string_view(word).substr(i + 1))) {
      return false;
    }
  }
  return true;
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
std::u32string ProperSpelling(const SpellingList& list, const std::u32string& word) {
  if (word.empty() || list.FlagsOf(word) != nullptr) return word;
  std::u32string capitalised = word;
  capitalised.front() = ToUpperRussian(capitalised.front());
  return list.FlagsOf(capitalised) != nullptr ? capitalised : word;
}

// The part of speech that a thesaurus entry's note names ("знать (гл.)",
// "знать (сущ.)"); none for other notes ("учить (кого)") and for none.
std::optional<PartOfSpeech> PartOfSpeechOfSense(std::u32string_view sense) {
  if (sense == U"сущ.") return PartOfSpeech::Noun;
  if (sense == U"гл.") return PartOfSpeech::Verb;
  if (sense == U"прил.") return PartOfSpeech::Adjective;
  if (sense == U"нар.") return PartOfSpeech::Adverb;
  return std::nullopt;
}

// Synonyms of a headword, for the reading of one part of speech when the
// thesaurus says which (the noun знать «высшее общество», the verb
// «ведать»), else for every reading.
struct SynonymGroup {
  std::optional<PartOfSpeech> partOfSpeech;
  std::vector<std::u32string> words;
  std::vector<std::string> headwords;  // of the words, in their order
};

// The synonyms of each headword, as the crossword dictionary explains it:
// of the first synonym group of its own thesaurus entry, the words among
// its first NearestSynonyms whose own entry has the headword among the
// first NearestSynonyms of its first group too. The thesaurus's groups are
// wide and run from near synonyms to far ones (its entry for князь runs on
// to дирижер, капитан, президент; a word listed by others is often listed
// for another meaning: привидение lists пономарь); the near ends of two
// groups that name each other keep the synonyms a solver can trust. The
// line takes them where they are of the same part of speech (and a verb of
// the same aspect), at most MostSynonyms.
constexpr std::size_t NearestSynonyms = 3;
constexpr std::size_t MostSynonyms = 3;

class SynonymIndex {
 public:
  explicit SynonymIndex(const std::vector<ThesaurusEntry>& thesaurus) {
    // The first synonym group of each entry (an entry told apart by a note,
    // знать (гл.) and знать (сущ.), has its own).
    const auto firstGroup = [](const ThesaurusEntry& entry) -> const Meaning* {
      const auto found = std::find_if(entry.meanings.begin(), entry.meanings.end(),
                                      [](const Meaning& m) { return m.label == SynonymLabel; });
      return found == entry.meanings.end() ? nullptr : &*found;
    };
    std::unordered_map<std::string, std::unordered_set<std::string>> linked;
    for (const ThesaurusEntry& entry : thesaurus) {
      const std::optional<std::string> headword = MakeHeadword(entry.word);
      const Meaning* first = firstGroup(entry);
      if (!headword || !first) continue;
      for (std::size_t i = 0; i < first->words.size() && i < NearestSynonyms; ++i) {
        if (const std::optional<std::string> other = MakeHeadword(first->words[i])) {
          linked[*headword].insert(*other);
        }
      }
    }
    for (const ThesaurusEntry& entry : thesaurus) {
      const std::optional<std::string> headword = MakeHeadword(entry.word);
      const Meaning* first = firstGroup(entry);
      if (!headword || !first) continue;
      const std::optional<PartOfSpeech> partOfSpeech = PartOfSpeechOfSense(entry.sense);
      for (std::size_t i = 0; i < first->words.size() && i < NearestSynonyms; ++i) {
        const std::u32string& word = first->words[i];
        const std::optional<std::string> other = MakeHeadword(word);
        if (!other || other == headword) continue;
        const auto back = linked.find(*other);
        if (back != linked.end() && back->second.contains(*headword)) {
          Add(*headword, partOfSpeech, word, *other);
        }
      }
    }
  }

  /// The groups of a headword, none when it has no synonyms.
  const std::vector<SynonymGroup>* For(const std::string& headword) const {
    const auto found = groups_.find(headword);
    return found == groups_.end() ? nullptr : &found->second;
  }

 private:
  void Add(const std::string& headword, std::optional<PartOfSpeech> partOfSpeech,
           const std::u32string& word, const std::string& wordHeadword) {
    std::vector<SynonymGroup>& groups = groups_[headword];
    for (const SynonymGroup& group : groups) {
      if (std::find(group.headwords.begin(), group.headwords.end(), wordHeadword) !=
          group.headwords.end()) {
        return;
      }
    }
    auto group = std::find_if(groups.begin(), groups.end(), [&](const SynonymGroup& g) {
      return g.partOfSpeech == partOfSpeech;
    });
    if (group == groups.end()) group = groups.insert(groups.end(), {partOfSpeech, {}, {}});
    group->words.push_back(word);
    group->headwords.push_back(wordHeadword);
  }

  std::unordered_map<std::string, std::vector<SynonymGroup>> groups_;
};

}  // namespace

DictionaryFile BuildCrosswordDictionary(const Lexicon& lexicon, const SpellingList& list,
                                        const std::vector<ThesaurusEntry>& thesaurus,
                                        const Definitions& definitions,
                                        const NoteOverrides& overrides,
                                        CrosswordStatistics* statistics) {
  std::unordered_map<std::string, WordFacts> facts;

  // The headwords that the spelling list and the thesaurus know as words:
  // the first names and surnames worth a crossword. Of the list's, those it
  // writes in small letters too (its common words).
  std::unordered_set<std::string> listWords;
  std::unordered_set<std::string> smallListWords;
  for (const SpellingListEntry& entry : list.Entries()) {
    if (auto headword = MakeHeadword(entry.word)) {
      if (!IsRussianCapital(entry.word.front())) smallListWords.insert(*headword);
      listWords.insert(std::move(*headword));
    }
  }
  std::unordered_set<std::string> thesaurusWords;
  for (const ThesaurusEntry& entry : thesaurus) {
    if (auto headword = MakeHeadword(entry.word)) thesaurusWords.insert(std::move(*headword));
    for (const Meaning& meaning : entry.meanings) {
      for (const std::u32string& word : meaning.words) {
        if (auto headword = MakeHeadword(word)) thesaurusWords.insert(std::move(*headword));
      }
    }
  }

  // Every lemma of the lexicon that the dictionary takes, with its note. A
  // first name or surname (not also a place or a trade mark) only when the
  // list or the thesaurus knows it, or a surname on the list of famous ones
  // (FamousSurnames.h), which also takes the feminine of a surname lexeme
  // (ахматова of ахматов); a variant in -ье of a noun in -ие (абонированье
  // beside абонирование) only when the list has it.
  std::vector<std::vector<bool>> headForms(lexicon.ParadigmCount());
  // A verb of both aspects: the lexicon keeps its infinitive twice in one
  // paradigm, perfective and imperfective (исследовать, женить).
  std::vector<bool> bothAspects(lexicon.ParadigmCount());
  for (std::uint16_t p = 0; p < headForms.size(); ++p) {
    const std::string_view normalTag = lexicon.TagOf({p, 0});
    for (std::uint16_t f = 0; f < lexicon.FormCount(p); ++f) {
      const std::string_view tag = lexicon.TagOf({p, f});
      headForms[p].push_back(IsHeadForm(tag, normalTag));
      if (f > 0 && tag.starts_with("INFN") && normalTag.starts_with("INFN") &&
          TagHas(tag, "perf") != TagHas(normalTag, "perf")) {
        bothAspects[p] = true;
      }
    }
  }
  std::unordered_set<std::string> famousTaken;
  lexicon.ForEachForm([&](std::string_view form, LexiconParse parse) {
    const std::string_view tag = lexicon.TagOf(parse);
    const bool feminineSurname = parse.form != 0 && TagHas(tag, "Surn") && TagHas(tag, "femn") &&
                                 TagHas(tag, "sing") && TagHas(tag, "nomn");
    if (!headForms[parse.paradigm][parse.form] && !IsSuppletiveSuperlative(form, tag) &&
        !feminineSurname) {
      return;
    }
    std::u32string word;
    for (const char byte : form)
      word.push_back(cp1251::CharacterOf(static_cast<unsigned char>(byte)));
    const std::optional<std::string> headword = MakeHeadword(word);
    if (!headword) return;
    const bool famous = TagHas(tag, "Surn") && IsFamousSurname(*headword);
    if (feminineSurname && (!famous || lexicon.NormalFormOf(form, parse) == form)) return;
    std::optional<Note> note = NoteForLemma(tag);
    if (!note) return;
    if (bothAspects[parse.paradigm]) {
      note->Add(Mark::Perfective);
      note->Add(Mark::Imperfective);
    }
    const bool personal = (TagHas(tag, "Name") || TagHas(tag, "Surn")) && !TagHas(tag, "Geox") &&
                          !TagHas(tag, "Trad");
    if (famous) famousTaken.insert(*headword);
    if (personal && !famous && !listWords.contains(*headword) &&
        !thesaurusWords.contains(*headword)) {
      return;
    }
    if (parse.form != 0 && TagHas(tag, "V-be") && word.ends_with(U"ье") &&
        list.FlagsOf(word) == nullptr) {
      return;
    }
    WordFacts& entry = facts[*headword];
    const bool proper = !note->kinds.empty();
    AppendOnce(proper ? entry.properNotes : entry.commonNotes, *note);
  });

  // Words of the spelling list that the lexicon does not hold as lemmas of
  // their own nor plainly as forms of a headword keep the note their flags
  // give, unless it makes them a form of another word. A small word of the
  // list that the lexicon knows only as the neuter short form of an
  // adjective (правдиво, излишне) is the adverb of that spelling, which the
  // lexicon has no entry of its own for: it stays, as an adverb.
  const auto addAdverb = [&facts](const std::string& headword) {
    WordFacts& word = facts[headword];
    word.fromList = true;
    AppendOnce(word.commonNotes, Note{.partOfSpeech = PartOfSpeech::Adverb});
  };
  const std::function<bool(const std::string&)> isLexiconHeadword =
      [&facts](const std::string& headword) {
        const auto found = facts.find(headword);
        return found != facts.end() && !found->second.fromList;
      };
  const std::function<bool(const std::string&)> thesaurusKnows =
      [&thesaurusWords](const std::string& headword) { return thesaurusWords.contains(headword); };
  const ListWordReader reader(lexicon, list, isLexiconHeadword, thesaurusKnows);
  const SpellingListNotes notes(list);
  std::size_t ownWords = 0;
  for (const SpellingListEntry& entry : list.Entries()) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword || isLexiconHeadword(*headword)) continue;
    const std::optional<WordNote> note = notes.NoteFor(entry);
    const ListWordReading reading = reader.Read(entry, note);
    if (reading == ListWordReading::Lexicons) continue;
    const bool proper = IsRussianCapital(entry.word.front());
    if (reading == ListWordReading::AdverbOnly) {
      addAdverb(*headword);
      continue;
    }
    if (note && note->inflected) continue;
    if (reading == ListWordReading::OwnWord && !facts.contains(*headword)) ++ownWords;
    WordFacts& word = facts[*headword];
    word.fromList = true;
    if (note) {
      AppendOnce(proper ? word.properNotes : word.commonNotes, note->note);
    } else if (proper) {
      AppendOnce(word.properNotes, Note{.partOfSpeech = PartOfSpeech::ProperName});
    }
  }
  if (statistics) {
    statistics->listWordsReadAsForms = ownWords;
    statistics->famousSurnames = famousTaken.size();
  }

  // Such adverbs among the thesaurus' own words too (правдиво, честолюбиво).
  for (const ThesaurusEntry& entry : thesaurus) {
    const std::optional<std::string> headword = MakeHeadword(entry.word);
    if (!headword || facts.contains(*headword)) continue;
    if (reader.IsAdverbOnly(*headword)) addAdverb(*headword);
  }

  // Adjectives of small places lose their adjective reading, and with it
  // their line unless they have another.
  std::unordered_set<std::string> known = listWords;
  known.insert(thesaurusWords.begin(), thesaurusWords.end());
  std::unordered_set<std::string> nouns;
  for (const auto& [headword, word] : facts) {
    if (std::any_of(word.commonNotes.begin(), word.commonNotes.end(),
                    [](const Note& note) { return note.partOfSpeech == PartOfSpeech::Noun; })) {
      nouns.insert(headword);
    }
  }
  std::size_t placeAdjectives = 0;
  for (auto entry = facts.begin(); entry != facts.end();) {
    auto& [headword, word] = *entry;
    const auto isAdjective = [](const Note& note) {
      return note.partOfSpeech == PartOfSpeech::Adjective;
    };
    if (word.fromList ||
        std::none_of(word.commonNotes.begin(), word.commonNotes.end(), isAdjective) ||
        known.contains(headword) || !IsPlaceAdjective(headword, known, nouns)) {
      ++entry;
      continue;
    }
    ++placeAdjectives;
    std::erase_if(word.commonNotes, isAdjective);
    entry = word.commonNotes.empty() && word.properNotes.empty() ? facts.erase(entry) : ++entry;
  }
  if (statistics) statistics->placeAdjectives = placeAdjectives;

  // The project's own definitions: every defined word is a headword. A word
  // defined only as a name is no common word of the lexicon (МАКБЕТ), unless
  // the spelling list holds it in small letters (ньютон, земляника).
  for (const auto& [headword, senses] : definitions.All()) {
    WordFacts& word = facts[headword];
    if (!smallListWords.contains(headword) &&
        std::all_of(senses.begin(), senses.end(),
                    [](const Sense& sense) { return IsFieldOfNames(sense.field); })) {
      word.commonNotes.clear();
    }
  }
  // Of the words without a definition, those no solver is after: places
  // that only the lexicon knows (villages: ТУМЧАОЗЕРО), names that only the
  // spelling list knows, which are mostly pieces of names of several words
  // (АДДИС, ЛОС), and adjectives in не- that the list does not hold (mostly
  // of participles: НЕЗАКОДИРОВАННЫЙ).
  const auto isPlace = [](const Note& note) {
    return note.kinds.size() == 1 && note.kinds.front() == ProperKind::Place;
  };
  const auto isListName = [](const Note& note) {
    return note.kinds.empty() && note.partOfSpeech == PartOfSpeech::ProperName;
  };
  const auto isAdjective = [](const Note& note) {
    return note.partOfSpeech == PartOfSpeech::Adjective;
  };
  const std::string negation = "\xCD\xC5";  // НЕ
  std::size_t placesOut = 0, listNamesOut = 0, negatedOut = 0;
  for (auto entry = facts.begin(); entry != facts.end();) {
    const auto& [headword, word] = *entry;
    const bool defined = definitions.SensesOf(headword) != nullptr;
    const bool curated = overrides.contains(headword);
    const bool common = !word.commonNotes.empty();
    const bool proper = !word.properNotes.empty();
    bool out = false;
    if (!defined && !curated) {
      if (!common && proper &&
          std::all_of(word.properNotes.begin(), word.properNotes.end(), isPlace) &&
          !listWords.contains(headword)) {
        out = true;
        ++placesOut;
      } else if (!common && proper &&
                 std::all_of(word.properNotes.begin(), word.properNotes.end(), isListName)) {
        out = true;
        ++listNamesOut;
      } else if (common && !proper && headword.starts_with(negation) &&
                 std::all_of(word.commonNotes.begin(), word.commonNotes.end(), isAdjective) &&
                 !listWords.contains(headword)) {
        out = true;
        ++negatedOut;
      }
    }
    if (const auto override = overrides.find(headword);
        override != overrides.end() && !override->second) {
      out = !defined;
    }
    entry = out ? facts.erase(entry) : std::next(entry);
  }
  if (statistics) {
    statistics->placesLeftOut = placesOut;
    statistics->listNamesLeftOut = listNamesOut;
    statistics->negatedAdjectivesLeftOut = negatedOut;
  }
  // A word of the notes file that no source holds is a headword too
  // (ЛИТАВРЫ, whose plural the lexicon reads as forms of литавра).
  for (const auto& [headword, note] : overrides) {
    if (note && !facts.contains(headword)) facts[headword];
  }

  // The parts of speech of each headword, for its synonyms: a synonym is
  // kept where it is a word of the same part of speech.
  const auto partsOfSpeech = [&facts](const std::string& headword) {
    std::vector<PartOfSpeech> parts;
    const auto found = facts.find(headword);
    if (found == facts.end()) return parts;
    for (const Note& note : found->second.commonNotes) {
      if (note.partOfSpeech) AppendOnce(parts, *note.partOfSpeech);
    }
    return parts;
  };
  // Two verbs are synonyms only where they share an aspect (ухитряться and
  // умудряться, not суметь); a verb of both aspects shares either.
  const auto aspects = [&facts](const std::string& headword) {
    std::pair<bool, bool> perfectiveImperfective{false, false};
    const auto found = facts.find(headword);
    if (found == facts.end()) return perfectiveImperfective;
    for (const Note& note : found->second.commonNotes) {
      if (note.partOfSpeech != PartOfSpeech::Verb) continue;
      perfectiveImperfective.first |= note.Has(Mark::Perfective);
      perfectiveImperfective.second |= note.Has(Mark::Imperfective);
    }
    return perfectiveImperfective;
  };
  const auto shareAnAspect = [&aspects](const std::string& a, const std::string& b) {
    const auto [perfectiveA, imperfectiveA] = aspects(a);
    const auto [perfectiveB, imperfectiveB] = aspects(b);
    if (!(perfectiveA || imperfectiveA) || !(perfectiveB || imperfectiveB)) return true;
    return (perfectiveA && perfectiveB) || (imperfectiveA && imperfectiveB);
  };
  const SynonymIndex synonyms(thesaurus);
  DictionaryFile file;
  for (auto& entry : facts) {
    const std::string& headword = entry.first;  // taken by the lambdas below
    WordFacts& word = entry.second;
    // Obscene words and slurs say so in every common reading.
    const std::vector<Label> offensive = OffensiveLabels(headword);
    if (!offensive.empty() && word.commonNotes.empty()) word.commonNotes.emplace_back();
    for (Note& note : word.commonNotes) {
      for (const Label label : offensive) note.Add(label);
    }
    // The grammar notes, then the synonyms: a homograph keeps the meaning its
    // synonyms miss (ПАДЕЖ the case beside «мор, поветрие»). Synonyms the
    // thesaurus gives for one part of speech follow the note of that
    // reading (ЗНАТЬ: the noun's «аристократия», then the verb's «ведать»);
    // the others come last. At most MostSynonyms in all.
    const std::vector<SynonymGroup>* groups = synonyms.For(headword);
    const std::vector<PartOfSpeech> ownParts = partsOfSpeech(headword);
    // A synonym the definition already says is not said again.
    const std::vector<Sense>* senses = definitions.SensesOf(headword);
    const std::u32string definition = senses ? WriteSenses(*senses) : std::u32string();
    const std::vector<std::string> definitionWords = RussianWordsOf(definition);
    std::vector<bool> placed(groups ? groups->size() : 0, false);
    std::vector<std::u32string> parts;
    std::size_t synonymCount = 0;
    const auto addSynonyms = [&](const SynonymGroup& group,
                                 std::optional<PartOfSpeech> partOfSpeech) {
      std::vector<std::u32string> words;
      for (std::size_t i = 0; i < group.words.size() && synonymCount < MostSynonyms; ++i) {
        const std::vector<PartOfSpeech> theirs = partsOfSpeech(group.headwords[i]);
        const bool samePart =
            partOfSpeech
                ? std::find(theirs.begin(), theirs.end(), *partOfSpeech) != theirs.end()
                : std::any_of(theirs.begin(), theirs.end(), [&](PartOfSpeech part) {
                    return std::find(ownParts.begin(), ownParts.end(), part) != ownParts.end();
                  });
        if (!samePart || !shareAnAspect(headword, group.headwords[i]) ||
            std::find(definitionWords.begin(), definitionWords.end(), group.headwords[i]) !=
                definitionWords.end()) {
          continue;
        }
        words.push_back(ProperSpelling(list, group.words[i]));
        ++synonymCount;
      }
      if (!words.empty()) parts.push_back(Join(words, U", "));
    };
    const auto override = overrides.find(headword);
    if (override != overrides.end() && override->second) {
      parts.push_back(*override->second);
    } else {
      for (const Note& note : MergeNotes(word.commonNotes)) {
        parts.push_back(WriteNote(note));
        for (std::size_t g = 0; groups && g < groups->size(); ++g) {
          const SynonymGroup& group = (*groups)[g];
          if (!placed[g] && group.partOfSpeech && group.partOfSpeech == note.partOfSpeech) {
            addSynonyms(group, group.partOfSpeech);
            placed[g] = true;
          }
        }
      }
      for (const Note& note : MergeNotes(word.properNotes)) parts.push_back(WriteNote(note));
    }
    for (std::size_t g = 0; groups && g < groups->size(); ++g) {
      if (!placed[g]) addSynonyms((*groups)[g], (*groups)[g].partOfSpeech);
    }
    if (statistics && synonymCount > 0) ++statistics->withSynonyms;
    const std::u32string explanation = Join(parts, U"; ");
    file.Add(headword, explanation);
    if (senses) {
      file.Define(headword, definition);
      if (statistics) {
        std::vector<std::string> fields;
        for (const Sense& sense : *senses) AppendOnce(fields, sense.field);
        for (const std::string& field : fields) ++statistics->definedByField[field];
      }
    }
  }
  return file;
}

DictionaryFile BuildExplanatoryDictionary(const DictionaryFile& crossword) {
  return crossword.DefinedOnly();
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
