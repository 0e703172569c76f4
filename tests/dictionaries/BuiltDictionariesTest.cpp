// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The three dictionaries as the build writes them: their format, a search of
// the program's core over the crossword dictionary, the words a crossword
// asks for, and no inflected form as a headword by the lexicon's judgement.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Lexicon.h"
#include "TestSupport.h"
#include "search/DictionaryReader.h"
#include "search/QueryState.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

const std::filesystem::path BuiltDirectory = LOTVIZA_BUILT_DICTIONARY_DIR;
const std::filesystem::path LexiconDirectory = LOTVIZA_LEXICON_DIR;
const std::filesystem::path WordListFile = LOTVIZA_WORD_LIST;

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

constexpr std::string_view InflectedClasses[] = {"PRTF", "PRTS", "GRND", "ADJS", "COMP", "VERB"};

bool IsCapitalLetter(char byte) {
  // А..Я in Windows-1251; a headword writes Ё as Е.
  return static_cast<unsigned char>(byte) >= 0xC0 && static_cast<unsigned char>(byte) <= 0xDF;
}

// The lines of a file whose every line ends in CR LF; fails the test when
// one does not.
std::vector<std::string> CrLfLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  EXPECT_EQ(start, bytes.size()) << "the last line ends without CR LF";
  return lines;
}

class BuiltDictionary : public ::testing::TestWithParam<const char*> {};

TEST_P(BuiltDictionary, FollowsTheDictionaryFormat) {
  const std::string bytes = ReadWholeFile(BuiltDirectory / GetParam());
  ASSERT_FALSE(bytes.empty()) << GetParam() << " is missing or empty";
  EXPECT_EQ(bytes.find('\0'), std::string::npos);
  EXPECT_EQ(bytes.find('\x1A'), std::string::npos);

  const std::vector<std::string> lines = CrLfLines(bytes);
  std::string previous;
  // The crossword dictionary's defined words come first, then the rest:
  // sorted in two runs.
  int runs = 1;
  std::set<std::string> headwords;
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    ASSERT_LE(line.size(), MaxLineBytes);
    ASSERT_EQ(line.find_first_of("\r\n"), std::string::npos);
    const std::size_t space = line.find(' ');
    ASSERT_NE(space, std::string::npos);
    const std::string headword = line.substr(0, space);
    ASSERT_FALSE(headword.empty());
    ASSERT_TRUE(std::all_of(headword.begin(), headword.end(), IsCapitalLetter));
    // An explanation follows the single space, and nothing below 32 is in it.
    ASSERT_GT(line.size(), space + 1);
    ASSERT_NE(line[space + 1], ' ');
    ASSERT_TRUE(std::none_of(line.begin(), line.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 32; }));
    // Sorted, each headword once.
    ASSERT_TRUE(headwords.insert(headword).second);
    if (headword < previous) ++runs;
    previous = headword;
  }
  EXPECT_EQ(runs, std::string_view(GetParam()) == "dic1.txt" ? 2 : 1);
  // The program's own reader sees the same lines.
  const auto previousDirectory = std::filesystem::current_path();
  std::filesystem::current_path(BuiltDirectory);
  EXPECT_EQ(testing::ReadAllLines(GetParam()), lines);
  std::filesystem::current_path(previousDirectory);
}

INSTANTIATE_TEST_SUITE_P(AllThree, BuiltDictionary,
                         ::testing::Values("dic1.txt", "dic2.txt", "dic3.txt"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           const std::string_view file = info.param;
                           return std::string(file.substr(0, file.find('.')));
                         });

TEST(BuiltDictionaries, JokeDictionaryHasAtLeast300Entries) {
  EXPECT_GE(CrLfLines(ReadWholeFile(BuiltDirectory / "dic3.txt")).size(), 300u);
}

TEST(BuiltDictionaries, PatternSearchOverTheCrosswordDictionaryFindsKnownWords) {
  const auto previousDirectory = std::filesystem::current_path();
  std::filesystem::current_path(BuiltDirectory);
  QueryState query;
  query.ChooseDictionary(1);
  query.SetCountText("5");
  query.SetLetterSlot(1, "\xCA");  // К
  query.SetLetterSlot(3, "\xD2");  // Т
  SearchWork work;
  testing::RecordingSink sink;
  testing::RecordingPrompt prompt;
  SearchByPattern(query, work, sink, prompt);
  std::filesystem::current_path(previousDirectory);

  EXPECT_TRUE(prompt.shown.empty());
  // КАТЕР, КОТИК and КУТЕЖ are five-letter words with К first and Т third.
  for (const std::string_view known :
       {"\xCA\xC0\xD2\xC5\xD0 ", "\xCA\xCE\xD2\xC8\xCA ", "\xCA\xD3\xD2\xC5\xC6 "}) {
    EXPECT_TRUE(std::any_of(sink.lines.begin(), sink.lines.end(), [known](const std::string& line) {
      return line.starts_with(known);
    })) << "missing a known word";
  }
  for (const std::string& line : sink.lines) {
    const HeadwordText headword = ExtractHeadword(line);
    ASSERT_EQ(headword.Size(), 5u) << line;
    EXPECT_EQ(headword.View()[0], '\xCA') << line;
    EXPECT_EQ(headword.View()[2], '\xD2') << line;
  }
}

// A UTF-8 text of Russian letters in Windows-1251.
std::string Cp1251(std::string_view utf8) {
  std::string bytes;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes.push_back(static_cast<char>(lead));
      continue;
    }
    const unsigned code = ((lead & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu);
    if (code == 0x401) {
      bytes.push_back('\xA8');
    } else if (code == 0x451) {
      bytes.push_back('\xB8');
    } else {
      bytes.push_back(static_cast<char>(0xC0 + (code - 0x410)));
    }
  }
  return bytes;
}

std::map<std::string, std::string> CrosswordLines() {
  std::map<std::string, std::string> lines;
  for (const std::string& line : CrLfLines(ReadWholeFile(BuiltDirectory / "dic1.txt"))) {
    const std::size_t space = line.find(' ');
    lines[line.substr(0, space)] = line.substr(space + 1);
  }
  return lines;
}

TEST(BuiltDictionaries, CrosswordDictionaryHasTheWordsCrosswordsAskFor) {
  const std::map<std::string, std::string> lines = CrosswordLines();
  // Indeclinable nouns, animals, rivers and cities, first names and
  // surnames the sources know or crosswords ask for, mythology, common words of every part of
  // speech; words the lexicon reads only as forms of others.
  const char* const words = R"(
      БОА ИГЛУ ШИМПАНЗЕ КЕНГУРУ РАГУ ТАБУ ЖЮРИ КАШНЕ ЭССЕ НАНДУ КИВИ ЗЕБУ ЛОТО КАКАДУ
      ФЛАМИНГО ЭСКИМО ДОМИНО ИНТЕРВЬЮ ДЕПО ПОНИ ТАКСИ МЕТРО КИНО БЮРО АТЕЛЬЕ ШОССЕ МЕНЮ
      ОКАПИ КОФЕ ПАЛЬТО КАКАО ЦУНАМИ КОЛИБРИ ГНУ ЭМУ ЯК ЕНОТ ТАПИР ИБИС ОСЕЛ ОРЕЛ ВОЛГА
      ОКА ОБЬ НИЛ ИРТЫШ ТЕМЗА ЯНЦЗЫ МИССИСИПИ МОСКВА РИМ ОСЛО СОЧИ БАКУ ТОКИО ИВАН ОЛЬГА
      САША ОЛЕГ ПУШКИН ЗЕВС АФИНА ГЕРМЕС ИКАР МУЗА НИМФА КЕНТАВР ГАРПИЯ НОЖНИЦЫ ЧИТАТЬ
      БЕЖАТЬ КРАСИВЫЙ БЫСТРО УВЫ СТО ЖАРЕНЬЕ ЖЕЛАНЬЕ СИЯНЬЕ УМЕНЬЕ ПЕРВЫЙ ВТОРОЙ ТРЕТИЙ
      ВОСЬМОЙ СОТЫЙ ПРАВДИВО ИЗЛИШНЕ ЛУЧШИЙ ХУДШИЙ
      ПРЕТОРИЯ ЭКСПОНЕНТА ЭУКАРИОТА СИРАКУЗЫ ОПИЛКИ ТРОЯ КУЛУАРЫ
      ТОЛСТОЙ ЕСЕНИН БУНИН РЕПИН СУВОРОВ МЕНДЕЛЕЕВ ЦВЕТАЕВА ТЕРЕШКОВА
      МОСКОВСКИЙ РУССКИЙ ДЕТСКИЙ МОРСКОЙ СИБИРСКИЙ КАВКАЗСКИЙ НЕМЕЦКИЙ ПРОРАБСКИЙ ЩЕТИНСКИЙ
      КРУПНОКРЕСТЬЯНСКИЙ ФИЗИЧЕСКИЙ)";
  // Patronymics, organisations, names and surnames that neither the
  // spelling list nor the thesaurus knows, variants in -ье the list lacks;
  // plurals of nouns the list has in the singular, participles; adjectives
  // of small places; undefined villages, pieces of names of several words
  // and adjectives in не- that the spelling list lacks.
  const char* const absent = R"(
      ОЛЕГОВИЧ ПЕТРОВНА ГЮЛАДДИНОВИЧ ЕПИФАНИЕВНА ЦЕНТРОПРОГРАММСИСТЕМА
      КУБАНЬСПЕЦЭНЕРГОРЕМОНТ ЭРКИБАЙ ИСАМУТДИН АБОНИРОВАНЬЕ
      СЫНОВЬЯ СТУЛЬЯ СОСЕДИ ДОТЕРТЫЙ ЧИТАЮЩИЙ
      ЧЕРНОЗЕМЕЛЬСКИЙ САРАКТАШСКИЙ ТЕРНОВСКИЙ ВИГОВСКИЙ ВЕРХНЕЛУПЬИНСКИЙ ВЕРХНЕМАМОНСКИЙ
      ДАЛЬВЕРЗИНСКИЙ УВЕЛЬСКИЙ
      ТУМЧАОЗЕРО АДДИС АБЕБА ЖАНЕЙРО ЛОС ТЕЛЬ ЛУМПУР ЙОРКСКИЙ
      НЕАБИССИНСКИЙ НЕАБСОРБИРУЮЩИЙ НЕЗАКОДИРОВАННЫЙ НЕЗАКОЛДОВАННЫЙ НЕУДЕРЖАННЫЙ)";
  std::istringstream present(words);
  for (std::string word; present >> word;) EXPECT_TRUE(lines.contains(Cp1251(word))) << word;
  std::istringstream left(absent);
  for (std::string word; left >> word;) EXPECT_FALSE(lines.contains(Cp1251(word))) << word;
  // Notes in full, or the part that matters.
  const std::vector<std::pair<std::string_view, std::string_view>> notes = {
      {"ОКАПИ", "существительное женского или мужского рода, несклоняемое, одушевлённое"},
      {"ИГЛУ", "существительное среднего рода, несклоняемое"},
      {"НОЖНИЦЫ", "существительное, только множественное число"},
      {"САША", "имя, существительное общего рода, одушевлённое"},
      {"ИРТЫШ", "географическое название, существительное мужского рода"},
      {"СОТЫЙ", "прилагательное, порядковое"},
      {"ХУЙ", "бран."},
      {"ЖИД", "оскорб."},
      {"ЦВЕТАЕВА", "фамилия, существительное женского рода, одушевлённое"},
      // Near synonyms after the note.
      {"ОЖИДАТЬ", "глагол несовершенного вида, переходный; ждать"},
      // Both aspects, both transitivities.
      {"ИССЛЕДОВАТЬ", "глагол совершенного и несовершенного вида, переходный"},
      {"БРЫЗГАТЬ", "глагол несовершенного вида, переходный и непереходный"},
  };
  for (const auto& [word, note] : notes) {
    const auto line = lines.find(Cp1251(word));
    ASSERT_NE(line, lines.end()) << word;
    EXPECT_NE(line->second.find(Cp1251(note)), std::string::npos) << word;
  }
  // Synonyms that do not link back: another word's meaning merged into an
  // entry, the far ends of a wide group.
  for (const auto& [word, wrong] : std::vector<std::pair<std::string_view, std::string_view>>{
           {"ИЕРАРХ", "привидение"},
           {"ПОНОМАРЬ", "привидение"},
           {"КНЯЗЬ", "дирижер"},
           {"КНЯЗЬ", "президент"},
           {"ЭКИПАЖ", "полк"},
           {"ПСИХИЧЕСКИЙ", "богословский"},
       }) {
    EXPECT_EQ(lines.at(Cp1251(word)).find(Cp1251(wrong)), std::string::npos) << word;
  }
}

TEST(BuiltDictionaries, DefinitionsComeFirstAndTheExplanatoryDictionaryHoldsThemAlone) {
  const std::vector<std::string> crossword = CrLfLines(ReadWholeFile(BuiltDirectory / "dic1.txt"));
  const std::vector<std::string> explanatory =
      CrLfLines(ReadWholeFile(BuiltDirectory / "dic2.txt"));
  ASSERT_GE(explanatory.size(), 20000u);
  ASSERT_LT(explanatory.size(), crossword.size());
  EXPECT_EQ(explanatory,
            std::vector<std::string>(crossword.begin(), crossword.begin() + explanatory.size()));

  // Cases a solver meets: every sense of a homograph, the names crosswords
  // ask, abbreviations, nouns named in the plural, the notes of the scale.
  const std::map<std::string, std::string> lines = CrosswordLines();
  const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> cases = {
      {"КОСА", {"1) ", "2) ", "3) ", "волос", "трав", "отмел"}},
      {"КЛЮЧ", {"1) ", "2) ", "замк", "родник"}},
      {"ГЕКТОР", {"Приам", "Тро"}},
      {"РАСКОЛЬНИКОВ", {"Достоевск"}},
      {"АЭС", {"аббревиатура: атомная электростанция"}},
      {"ЛИТАВРЫ", {"инструмент", "существительное, множественное число"}},
      {"ДО", {"нота", "существительное среднего рода, несклоняемое"}},
      {"ЕНИСЕЙ", {"река", "Карское море"}},
  };
  for (const auto& [word, fragments] : cases) {
    const auto line = lines.find(Cp1251(word));
    ASSERT_NE(line, lines.end()) << word;
    for (const std::string_view fragment : fragments) {
      EXPECT_NE(line->second.find(Cp1251(fragment)), std::string::npos) << word << ": " << fragment;
    }
  }
}

// The words of the spelling list, in capitals with Ё as Е (Windows-1251),
// each with whether the list writes it capitalised, as a name.
std::map<std::string, bool> SpellingListHeadwords() {
  std::map<std::string, bool> words;
  std::istringstream in(ReadWholeFile(WordListFile));
  std::string line;
  std::getline(in, line);  // the count
  while (std::getline(in, line)) {
    std::string word = Cp1251(line.substr(0, line.find_first_of("/ \t\r")));
    const bool name = !word.empty() && IsCapitalLetter(word.front());
    for (char& byte : word) {
      const auto b = static_cast<unsigned char>(byte);
      if (b >= 0xE0) byte = static_cast<char>(b - 0x20);
      if (b == 0xA8 || b == 0xB8) byte = '\xC5';
    }
    words[word] = words[word] || name;
  }
  return words;
}

// The lexicon's own judgement of a headword it knows: one of its parses is
// the normal form of its lexeme (form 0), a spelling variant of a nominative,
// an ordinal (kept in its cardinal's lexeme) or a superlative of another stem
// (лучший with хороший), the feminine of a surname (ЦВЕТАЕВА), and not a participle, gerund, short
// form, comparative or personal verb form. An adverb in -о or -е that the lexicon records only as
// the neuter short form of its adjective stands for itself. A word of the spelling list that the
// lexicon reads only as forms of other words (ПРЕТОРИЯ, ОПИЛКИ) may be a word of its own; such
// words stay few.
TEST(BuiltDictionaries, NoCrosswordHeadwordIsAnInflectedForm) {
  const dictgen::Lexicon lexicon = dictgen::Lexicon::ReadFolder(LexiconDirectory);
  const std::map<std::string, bool> listed = SpellingListHeadwords();
  const auto inflectedClass = [](std::string_view tag) {
    return std::any_of(std::begin(InflectedClasses), std::end(InflectedClasses),
                       [tag](std::string_view pos) { return tag.starts_with(pos); });
  };
  const std::map<std::string, std::string> lines = CrosswordLines();
  // A word the project defines is a headword by its definition, whatever
  // the lexicon reads it as (ЛИТАВРЫ, which it takes for a plural of литавра).
  std::set<std::string> defined;
  for (const std::string& line : CrLfLines(ReadWholeFile(BuiltDirectory / "dic2.txt"))) {
    defined.insert(line.substr(0, line.find(' ')));
  }
  std::vector<std::string> inflected;
  std::size_t listNounsReadAsForms = 0;
  for (const auto& [headword, explanation] : lines) {
    if (defined.contains(headword)) continue;
    std::string small = headword;
    for (char& byte : small) byte = static_cast<char>(static_cast<unsigned char>(byte) + 0x20);
    const std::vector<dictgen::LexiconParse> parses = lexicon.ParsesOf(small);
    if (parses.empty()) continue;  // a word of the spelling list alone
    const bool headForm = std::any_of(parses.begin(), parses.end(), [&](dictgen::LexiconParse p) {
      const std::string_view tag = lexicon.TagOf(p);
      if (inflectedClass(tag)) return false;
      const bool nominative = tag.find("nomn") != std::string_view::npos;
      const bool feminineSurname = dictgen::TagHas(tag, "Surn") && dictgen::TagHas(tag, "femn") &&
                                   dictgen::TagHas(tag, "sing") && nominative;
      return p.form == 0 || (tag.find("V-") != std::string_view::npos && nominative) ||
             feminineSurname || (tag.starts_with("ADJF,Anum") && tag.ends_with("masc,sing,nomn")) ||
             (tag.starts_with("ADJF,Supr") && tag.ends_with("masc,sing,nomn") &&
              !small.ends_with(Cp1251("ейший")) && !small.ends_with(Cp1251("айший")) &&
              !small.starts_with(Cp1251("наи")));
    });
    if (headForm) continue;
    const auto allParses = [&](auto predicate) {
      return std::all_of(parses.begin(), parses.end(),
                         [&](dictgen::LexiconParse p) { return predicate(lexicon.TagOf(p)); });
    };
    const bool adverb = (headword.ends_with('\xCE') || headword.ends_with('\xC5')) &&  // О, Е
                        allParses([](std::string_view tag) {
                          return tag.starts_with("ADJS") && dictgen::TagHas(tag, "neut") &&
                                 dictgen::TagHas(tag, "sing");
                        });
    if (adverb) continue;
    // A word of the list that the lexicon reads only as forms of other
    // words: a name as any common word (ТРОЯ, a gerund of троить), a noun
    // as a case form (ЭКСПОНЕНТА), or as a past or short form (ВЫПОЛЗ,
    // ЛИМОНЕН); never a participle, gerund or comparative.
    const auto inList = listed.find(headword);
    if (inList != listed.end() && (inList->second || allParses([](std::string_view tag) {
                                     return !tag.starts_with("PRTF") && !tag.starts_with("GRND") &&
                                            !tag.starts_with("COMP");
                                   }))) {
      ++listNounsReadAsForms;
      continue;
    }
    inflected.push_back(headword);
  }
  EXPECT_TRUE(inflected.empty())
      << inflected.size() << " inflected headwords, the first "
      << ::testing::PrintToString(std::vector<std::string>(
             inflected.begin(), inflected.begin() + std::min<std::size_t>(20, inflected.size())));
  EXPECT_LT(listNounsReadAsForms * 100, lines.size());
}

}  // namespace
}  // namespace lotviza
