// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The dictionary generator on small fixtures written in the formats of its
// sources: a word list with suffix classes shaped like those of the Russian
// list, a thesaurus in the MyThes form, and a joke source.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "Definitions.h"
#include "Dictionaries.h"
#include "DictionaryFile.h"
#include "GeneratorError.h"
#include "JokeSource.h"
#include "Lexicon.h"
#include "LexiconFixture.h"
#include "SpellingList.h"
#include "Text.h"
#include "Thesaurus.h"

namespace lotviza::dictgen {
namespace {

// The classes mirror the Russian list's: K declines masculine nouns, N
// feminine ones in -ь, H those in -а, J those in -я, O and P plurals; L and M make the past and
// the present of verbs, A declines adjectives, E makes the comparative (and
// its short variant for a listed comparative), S the short forms.
constexpr std::string_view FixtureAffixes = R"(SET UTF-8
TRY оеаинтсрвлкмдпуяыьгзбчйхжшюцщэфъё

SFX K Y 3
SFX K   0    а      [^ь]
SFX K   0    ом     [^ь]
SFX K   0    ы      [^ь]

SFX N Y 3
SFX N   ь    и      ь
SFX N   0    ю      ь
SFX N   ь    ей     ь

SFX H Y 4
SFX H   а    ы      [^гкх]а
SFX H   а    и      [гкх]а
SFX H   а    у      а
SFX H   а    ой     а

SFX O Y 4
SFX O   ы    ам     ы
SFX O   ы    ами    ы
SFX O   и    ам     и
SFX O   и    ами    и

SFX J Y 3
SFX J   я    и      я
SFX J   я    ю      я
SFX J   я    ей     я

SFX P Y 2
SFX P   0    м      я
SFX P   0    ми     я

SFX L Y 4
SFX L   ть   л      ть
SFX L   ть   ла     ть
SFX L   ть   ли     ть
SFX L   0    ла     х

SFX M Y 2
SFX M   ть   ет     ать
SFX M   ть   ют     ать

SFX A Y 4
SFX A   ый   ого    ый
SFX A   ый   ая     ый
SFX A   ий   его    щий
SFX A   ий   ая     щий

SFX E Y 2
SFX E   ый   ее     ый
SFX E   е    й      ее

SFX S Y 2
SFX S   ый   о      ый
SFX S   ый   а      ый
)";

constexpr std::string_view FixtureWords = R"(32
кот/K
дом/K
кошка/H
часть/N
читать/LM
читающий/A
белый/AES
быстрый/AS
злее/E
ножницы/O
ёлка/H
елка/H
Москва/H
черно-белый/A
чах/L
кофе
вдруг
Претория/J
экспонент/K
экспонента/H
опилка/H
опилки/O
сын/K
сыновья/P
Сиракузы/O
Олег/K
уменье
жид/K
кацап/K
иерарх/K
ведать/LM
аристократия/J
)";

constexpr std::string_view FixtureThesaurus =
    "\xEF\xBB\xBF"
    R"(UTF-8
кот|2
(синоним)|котяра|кошак|кошка|читать
(антоним)|пёс
кошка|1
(синоним)|кот
читать|1
(синоним)|кот
ведать|1
(синоним)|знать
аристократия|1
(синоним)|знать
быстро|1
(синоним)|живо|скоро
вдруг|1
(синоним)|внезапно
здание|1
(синоним)|дом|строение|корпус|постройка
жилище|1
(синоним)|дом|кров
возрождение|1
(синоним)|Ренессанс
всегда|1
(синоним)гда|постоянно|||всякий раз
ёж|1
(синоним)|ёжик
северо-запад|1
(синоним)|норд-вест
возрождение|2
(синоним)|Ренессанс
(сходный термин)|восстановление|оживление
духовенство|1
(синоним)|иерарх|святитель
владыка|1
(синоним)|иерарх|господин|повелитель|властелин
архиерей|1
(синоним)|иерарх|епископ
святитель|1
(синоним)|иерарх
привидение|2
(синоним)|призрак
(синоним)|дух|иерарх
животное|1
(синоним)|кот|пёс
знать (гл.)|1
(синоним)|ведать
знать (сущ.)|1
(синоним)|аристократия
поэт|1
(синоним)|пушкин|лирик
кацап|1
(синоним)|мужик
остатки|1
(синоним)|опилки|обрезки
чепуха|1
(синоним)|абракадабра|ахинея|белиберда|бессмыслица|бредни|вздор|галиматья|дичь|дребедень|ерунда|мура|нелепица|нелепость|несуразица|околесица|пустяки|тарабарщина|чушь|канитель|бестолочь|путаница|ахинейка|чепушинка|сапоги всмятку|турусы на колёсах|вранье|брехня|бредятина|дурь|глупость|пустословие|болтовня|трепотня|пустомельство|суесловие|ересь
)";

// A Windows-1251 line in UTF-8, for readable expectations and messages.
std::string Readable(std::string_view bytes) {
  std::u32string text;
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    if (b >= 0xC0) {
      text.push_back(U'А' + (b - 0xC0));
    } else if (b == 0xA8) {
      text.push_back(U'Ё');
    } else if (b == 0xB8) {
      text.push_back(U'ё');
    } else if (b < 0x80) {
      text.push_back(b);
    } else {
      text.push_back(U'?');
    }
  }
  return EncodeUtf8(text);
}

std::map<std::string, std::string> ByHeadword(const DictionaryFile& file) {
  std::map<std::string, std::string> lines;
  for (const std::string& line : file.Lines()) {
    const std::string readable = Readable(line);
    lines[readable.substr(0, readable.find(' '))] = readable;
  }
  return lines;
}

SpellingList FixtureList() {
  std::istringstream affixes{std::string(FixtureAffixes)};
  std::istringstream words{std::string(FixtureWords)};
  SpellingList list;
  list.Load(affixes, "ru.aff", words, "ru.dic");
  return list;
}

std::vector<ThesaurusEntry> FixtureThesaurusEntries() {
  std::istringstream in{std::string(FixtureThesaurus)};
  return ReadThesaurus(in, "th.dat");
}

// Expects the failure's message to hold `fragment` (a file name and line).
#define EXPECT_GENERATOR_ERROR(statement, fragment)                                               \
  do {                                                                                            \
    try {                                                                                         \
      statement;                                                                                  \
      ADD_FAILURE() << "no GeneratorError from " #statement;                                      \
    } catch (const GeneratorError& failure) {                                                     \
      EXPECT_NE(std::string(failure.what()).find(fragment), std::string::npos) << failure.what(); \
    }                                                                                             \
  } while (false)

TEST(Text, MapsCyrillicAndTypographyToWindows1251AndDropsTheRest) {
  using namespace std::string_literals;
  struct Case {
    std::string utf8;
    std::string cp1251;
  };
  const std::vector<Case> cases = {
      {"Аа Яя", "\xC0\xE0 \xDF\xFF"},
      {"Ёж и ёлка", "\xA8\xE6 \xE8 \xB8\xEB\xEA\xE0"},
      {"«да» — нет… №5",
       "\xAB\xE4\xE0\xBB \x97 \xED\xE5\xF2\x85 \xB9"
       "5"},
      {"кофе\u00A0с\tмолоком", "\xEA\xEE\xF4\xE5 \xF1 \xEC\xEE\xEB\xEE\xEA\xEE\xEC"},
      {"café😀", "caf"},
      // No byte below 32 survives: Ctrl-Z, NUL and line ends become spaces.
      {"один\x1A\0два\r\nтри"s, "\xEE\xE4\xE8\xED \xE4\xE2\xE0 \xF2\xF0\xE8"},
      {"  край  ", "\xEA\xF0\xE0\xE9"},
      {"\xFF\xFE битое", "\xE1\xE8\xF2\xEE\xE5"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EncodeExplanation(DecodeUtf8(c.utf8)), c.cp1251) << c.utf8;
  }
}

TEST(Text, HeadwordIsCapitalsWithYoAsYeAndOnlyRussianLetters) {
  EXPECT_EQ(MakeHeadword(U"ёлка"), "\xC5\xCB\xCA\xC0");
  EXPECT_EQ(MakeHeadword(U"Щука"), "\xD9\xD3\xCA\xC0");
  EXPECT_EQ(MakeHeadword(U"ЁЖ"), "\xC5\xC6");
  for (const std::u32string_view rejected :
       {U"", U"черно-белый", U"два слова", U"кот5", U"Wi", U"кот\u0301", U"ї"}) {
    EXPECT_FALSE(MakeHeadword(rejected)) << EncodeUtf8(rejected);
  }
}

TEST(SpellingList, ConditionsMatchTheEndOfTheWord) {
  struct Case {
    std::u32string_view pattern;
    std::u32string_view word;
    bool matches;
  };
  for (const Case& c : std::vector<Case>{
           {U".", U"кот", true},
           {U"ый", U"белый", true},
           {U"[^ц]ый", U"белый", true},
           {U"[^ц]ый", U"куцый", false},
           {U"[гкх]а", U"кошка", true},
           {U"[гкх]а", U"Москва", false},
           {U"[аяе]ть", U"читать", true},
           {U"щий", U"ий", false},  // longer than the word
       }) {
    EXPECT_EQ(SuffixCondition(c.pattern).Matches(c.word), c.matches)
        << EncodeUtf8(c.pattern) << " on " << EncodeUtf8(c.word);
  }
}

TEST(SpellingList, MakesFormsByFlagsAndFindsTheWordsBehindAForm) {
  const SpellingList list = FixtureList();
  std::vector<std::u32string> forms = list.Forms(U"кошка", U"H");
  std::sort(forms.begin(), forms.end());
  EXPECT_EQ(forms, (std::vector<std::u32string>{U"кошки", U"кошкой", U"кошку"}));

  EXPECT_EQ(list.WordsMaking(U"читают"), std::vector<std::u32string>{U"читать"});
  EXPECT_EQ(list.WordsMaking(U"быстро"), std::vector<std::u32string>{U"быстрый"});
  EXPECT_EQ(list.WordsMaking(U"кофе"), std::vector<std::u32string>{U"кофе"});
  EXPECT_TRUE(list.WordsMaking(U"кошкы").empty());  // the condition forbids it
  EXPECT_TRUE(list.WordsMaking(U"котами").empty());
}

// The lexicon beside the word list: a noun, an indeclinable noun (one form
// for two cases), a verb with its participle and past, a place name, first
// names (one with its patronymics) and surnames, an organisation, a misprint,
// words with a spelling variant, and words whose spelling the lexicon knows
// only as forms of others.
Lexicon FixtureLexicon() {
  const std::vector<std::vector<testing::FixtureForm>> paradigms = {
      {{"а", "NOUN,anim,femn sing,nomn"}, {"и", "NOUN,anim,femn sing,gent"}},
      {{"", "NOUN,anim,neut,Fixd sing,nomn"}, {"", "NOUN,anim,neut,Fixd sing,gent"}},
      {{"ть", "INFN,impf,tran"},
       {"ющий", "PRTF,impf,tran,pres,actv masc,sing,nomn"},
       {"л", "VERB,impf,tran masc,sing,past,indc"}},
      {{"а", "NOUN,inan,femn,Sgtm,Geox sing,nomn"}},
      {{"", "NOUN,anim,masc,Name sing,nomn"},
       {"ович", "NOUN,anim,masc,Patr sing,nomn"},
       {"овна", "NOUN,anim,femn,Patr sing,nomn"},
       {"овича", "NOUN,anim,masc,Patr sing,gent"}},
      {{"", "NOUN,inan,masc,Erro sing,nomn"}},
      {{"ие", "NOUN,inan,neut sing,nomn"},
       {"ье", "NOUN,inan,neut sing,nomn,V-be"},
       {"ия", "NOUN,inan,neut sing,gent"}},
      // 7..11: words whose spelling the lexicon knows only as forms of
      // others: a genitive (претория, экспонента), a plural (опилки,
      // сыновья), a proper name's genitive (сиракузы).
      {{"ий", "NOUN,inan,masc sing,nomn"}, {"ия", "NOUN,inan,masc sing,gent"}},
      {{"", "NOUN,anim,masc sing,nomn"},
       {"а", "NOUN,anim,masc sing,gent"},
       {"у", "NOUN,anim,masc sing,datv"},
       {"ы", "NOUN,anim,masc plur,nomn"}},
      {{"а", "NOUN,inan,femn sing,nomn"},
       {"и", "NOUN,inan,femn sing,gent"},
       {"и", "NOUN,inan,femn plur,nomn"},
       {"ам", "NOUN,inan,femn plur,datv"},
       {"ами", "NOUN,inan,femn plur,ablt"}},
      {{"", "NOUN,anim,masc sing,nomn"},
       {"а", "NOUN,anim,masc sing,gent"},
       {"овья", "NOUN,anim,masc plur,nomn"},
       {"овьям", "NOUN,anim,masc plur,datv"},
       {"овьями", "NOUN,anim,masc plur,ablt"}},
      {{"а", "NOUN,inan,femn,Sgtm,Geox sing,nomn"}, {"ы", "NOUN,inan,femn,Sgtm,Geox sing,gent"}},
      // 12, 13: a surname and an organisation.
      {{"", "NOUN,anim,masc,Sgtm,Surn sing,nomn"}},
      {{"", "NOUN,inan,neut,Fixd,Orgn sing,nomn"}},
      // 14: adjectives, of a small place among them; 15: a verb of both
      // aspects.
      {{"ий", "ADJF masc,sing,nomn"}},
      {{"ть", "INFN,perf,tran"}, {"ть", "INFN,impf,tran"}},
      // 16: a noun that is also a verb (знать, 2).
      {{"ь", "NOUN,inan,femn sing,nomn"}},
  };
  const std::vector<testing::FixtureWord> words = {
      {"кошка", 0, 0},      {"кошки", 0, 1},         {"окапи", 1, 0},       {"окапи", 1, 1},
      {"читать", 2, 0},     {"читающий", 2, 1},      {"читал", 2, 2},       {"москва", 3, 0},
      {"олег", 4, 0},       {"олегович", 4, 1},      {"олеговна", 4, 2},    {"олеговича", 4, 3},
      {"кампутер", 5, 0},   {"жарение", 6, 0},       {"жаренье", 6, 1},     {"жарения", 6, 2},
      {"преторий", 7, 0},   {"претория", 7, 1},      {"экспонент", 8, 0},   {"экспонента", 8, 1},
      {"экспоненту", 8, 2}, {"экспоненты", 8, 3},    {"опилка", 9, 0},      {"опилки", 9, 1},
      {"опилки", 9, 2},     {"опилкам", 9, 3},       {"опилками", 9, 4},    {"сын", 10, 0},
      {"сына", 10, 1},      {"сыновья", 10, 2},      {"сыновьям", 10, 3},   {"сыновьями", 10, 4},
      {"сиракуза", 11, 0},  {"сиракузы", 11, 1},     {"умение", 6, 0},      {"уменье", 6, 1},
      {"умения", 6, 2},     {"эркибай", 4, 0},       {"пушкин", 12, 0},     {"гюладдинов", 12, 0},
      {"макбет", 1, 0},     {"кукуевка", 3, 0},      {"несиний", 14, 0},    {"кубаньэнерго", 13, 0},
      {"толстой", 12, 0},   {"саракташский", 14, 0}, {"прорабский", 14, 0}, {"физический", 14, 0},
      {"прораб", 8, 0},     {"женить", 15, 0},       {"женить", 15, 1},     {"знать", 2, 0},
      {"знать", 16, 0},
  };
  return testing::MakeLexicon(testing::MakeLexiconFiles(paradigms, words));
}

// The project's own definitions and notes beside the fixture's sources.
constexpr std::string_view FixtureDefinitions = R"(# a comment
КОСА заплетённые в жгут волосы
КОСА ручное орудие с длинным изогнутым лезвием для скашивания травы
КОСА узкая низкая полоса суши, уходящая от берега в воду
ЛИТАВРЫ ударный инструмент: медные котлы, затянутые кожей
АЭС аббревиатура: атомная электростанция
КОШКА то же, что кот, но самка
)";
constexpr std::string_view FixtureNames =
    R"(ГЕКТОР в греческой мифологии троянский герой, сын Приама
МАКБЕТ заглавный герой трагедии Шекспира, шотландский король
ПРЕТОРИЯ столица ЮАР
СИРАКУЗЫ город на Сицилии, родина Архимеда
КОТ Бегемот, спутник Воланда у Булгакова
)";
constexpr std::string_view FixtureNotes = R"(ЛИТАВРЫ существительное, только множественное число
БЕЛЫЙ -
)";

Definitions FixtureDefinitionSet() {
  Definitions definitions;
  std::istringstream common{std::string(FixtureDefinitions)};
  definitions.Read(common, "common.txt", "common");
  std::istringstream names{std::string(FixtureNames)};
  definitions.Read(names, "literature.txt", "literature");
  return definitions;
}

NoteOverrides FixtureNoteOverrides() {
  std::istringstream in{std::string(FixtureNotes)};
  return ReadNoteOverrides(in, "notes.txt");
}

DictionaryFile FixtureCrosswordDictionary() {
  return BuildCrosswordDictionary(FixtureLexicon(), FixtureList(), FixtureThesaurusEntries(),
                                  FixtureDefinitionSet(), FixtureNoteOverrides());
}

TEST(CrosswordDictionary, TakesTheLexiconsLemmasAndTheListsOwnWords) {
  const auto lines = ByHeadword(FixtureCrosswordDictionary());
  const std::vector<std::string> expected = {
      // The lexicon's lemmas, with its note where the thesaurus has no
      // synonyms; the note is the lexicon's, not the list's (кошка, Москва).
      // Synonyms of the same part of speech whose entry lists the word back
      // (not котяра, whose entry does not, nor the verb читать).
      // A synonym the definition says already is not said again.
      "КОШКА то же, что кот, но самка; существительное женского рода, одушевлённое",
      "ОКАПИ существительное среднего рода, несклоняемое, одушевлённое",
      "ЧИТАТЬ глагол несовершенного вида, переходный",
      "ЖЕНИТЬ глагол совершенного и несовершенного вида, переходный",
      // The synonyms of each part of speech after its note.
      "ЗНАТЬ глагол несовершенного вида, переходный; ведать; существительное женского рода; "
      "аристократия",
      "МОСКВА географическое название, существительное женского рода",
      "ОЛЕГ имя, существительное мужского рода, одушевлённое",
      "ЖАРЕНИЕ существительное среднего рода",
      // A surname the thesaurus knows (a first name the list knows: ОЛЕГ),
      // a variant in -ье that the list has.
      "ПУШКИН фамилия, существительное мужского рода, одушевлённое",
      "УМЕНЬЕ существительное среднего рода",
      // A famous surname that neither knows.
      "ТОЛСТОЙ фамилия, существительное мужского рода, одушевлённое",
      // Adjectives neither knows: of a common noun, in -ческий.
      "ПРОРАБСКИЙ прилагательное",
      "ФИЗИЧЕСКИЙ прилагательное",
      // Words of the list the lexicon does not know: what the flags tell,
      // then the synonyms that link back (none from the entries merely
      // listing a word: иерарх, дом). A word defined as a name alone that
      // the list holds in small letters keeps its common note (кот).
      "КОТ Бегемот, спутник Воланда у Булгакова; существительное мужского рода; кошка",
      "ИЕРАРХ существительное мужского рода",
      "ДОМ существительное мужского рода",
      "ЧАСТЬ существительное женского рода",
      "НОЖНИЦЫ существительное, только множественное число",
      "ЕЛКА существительное",
      // Words the lexicon reads only as forms of others: a proper name read
      // as a genitive, a noun whose own declension leaves the other lexeme
      // (экспонентой), a plural noun of the list that the thesaurus uses,
      // a plural place name whose singular the list does not hold.
      "ПРЕТОРИЯ столица ЮАР; имя собственное",
      "ЭКСПОНЕНТА существительное",
      "ОПИЛКИ существительное, только множественное число",
      "СИРАКУЗЫ город на Сицилии, родина Архимеда; имя собственное, только множественное число",
      // A slur, labelled.
      "ЖИД существительное мужского рода, оскорб.",
      "КАЦАП существительное мужского рода, оскорб.",
      // Defined words that no source holds, senses numbered; a word defined
      // as a name alone without the lexicon's common reading; the notes
      // file's note in place of the sources'.
      "КОСА 1) заплетённые в жгут волосы; 2) ручное орудие с длинным изогнутым лезвием для "
      "скашивания травы; 3) узкая низкая полоса суши, уходящая от берега в воду",
      "ГЕКТОР в греческой мифологии троянский герой, сын Приама",
      "АЭС аббревиатура: атомная электростанция",
      "МАКБЕТ заглавный герой трагедии Шекспира, шотландский король",
      "ЛИТАВРЫ ударный инструмент: медные котлы, затянутые кожей; существительное, только "
      "множественное число",
  };
  for (const std::string& line : expected) {
    const std::string headword = line.substr(0, line.find(' '));
    ASSERT_TRUE(lines.contains(headword)) << headword;
    EXPECT_EQ(lines.at(headword), line);
  }
  // Patronymics, a first name and a surname that neither the list nor the
  // thesaurus knows, an organisation, a variant in -ье the list lacks; forms
  // by the lexicon (a participle the list also has, a past, a case form,
  // the plural of a noun the list holds in the singular), a misprint; a comparative by the
  // list's flags; a hyphenated word; a past form with flags
  // but no note; words of the list with neither note nor synonyms (кофе,
  // вдруг, whose synonym is no word of the sources); thesaurus words that
  // neither source has as a word of its own; the adjective of a small place;
  // without a definition, a place only the lexicon knows and an adjective in
  // не- the list lacks; a word the notes file leaves out.
  for (const char* absent :
       {"ОЛЕГОВИЧ", "ОЛЕГОВНА",     "ЭРКИБАЙ",     "ГЮЛАДДИНОВ", "КУБАНЬЭНЕРГО",
        "ЖАРЕНЬЕ",  "ЧИТАЮЩИЙ",     "ЧИТАЛ",       "КОШКИ",      "ОЛЕГОВИЧА",
        "КАМПУТЕР", "ЗЛЕЕ",         "ЧЕРНО-БЕЛЫЙ", "ЧАХ",        "КОФЕ",
        "ВДРУГ",    "ЖИЛИЩЕ",       "ЗДАНИЕ",      "ЧЕПУХА",     "БЫСТРО",
        "СЫНОВЬЯ",  "САРАКТАШСКИЙ", "КУКУЕВКА",    "НЕСИНИЙ",    "БЕЛЫЙ"}) {
    EXPECT_FALSE(lines.contains(absent)) << absent;
  }
}

TEST(CrosswordDictionary, PutsDefinedWordsFirstAndTheExplanatoryOneHoldsThemAlone) {
  const DictionaryFile crossword = FixtureCrosswordDictionary();
  const std::vector<std::string> lines = crossword.Lines();
  const auto defined = [](const std::string& line) {
    const std::string readable = Readable(line);
    for (const char* word : {"АЭС ", "ГЕКТОР ", "КОСА ", "КОТ ", "КОШКА ", "ЛИТАВРЫ ", "МАКБЕТ ",
                             "ПРЕТОРИЯ ", "СИРАКУЗЫ "}) {
      if (readable.starts_with(word)) return true;
    }
    return false;
  };
  constexpr std::size_t Defined = 9;
  ASSERT_EQ(crossword.DefinedCount(), Defined);
  EXPECT_TRUE(std::all_of(lines.begin(), lines.begin() + Defined, defined));
  EXPECT_TRUE(std::none_of(lines.begin() + Defined, lines.end(), defined));
  EXPECT_TRUE(std::is_sorted(lines.begin(), lines.begin() + Defined));
  EXPECT_TRUE(std::is_sorted(lines.begin() + Defined, lines.end()));
  const std::vector<std::string> explanatory = BuildExplanatoryDictionary(crossword).Lines();
  EXPECT_EQ(explanatory, std::vector<std::string>(lines.begin(), lines.begin() + Defined));
}

TEST(Definitions, RejectSensesThatRepeatTheHeadwordOrBreakTheFormat) {
  struct Case {
    std::string_view line;
    std::string_view fault;  // empty: read
  };
  const std::string tooLong = "КОТ " + std::string(250, 'x');
  for (const Case& c : std::vector<Case>{
           {"КОСА орудие для скашивания травы", ""},
           {"КОТ домашний зверь, который ловит мышей", ""},  // «который» is no form of кот
           {"ГЕКТОР сын Приама, убитый Ахиллом", ""},
           {"КОСА тонкая коса из волос", "repeats the headword"},
           {"КОСА орудие косаря", "repeats the headword"},
           {"КОТ ласково: котик", "repeats the headword"},
           {"ГЕКТОР Гектора убил Ахилл", "repeats the headword"},
           {"Коса заплетённые волосы", "not a headword"},
           {"ЁЖ колючий зверёк", "not a headword"},
           {"КОСА", "has no text"},
           {"КОСА волосы; орудие", "\";\""},
           {"КОСА café ☕", "Windows-1251"},
           {tooLong, "no longer fit a line"},
       }) {
    Definitions definitions;
    std::istringstream in{"# two lines of comment\n\n" + std::string(c.line) + "\n"};
    if (c.fault.empty()) {
      EXPECT_NO_THROW(definitions.Read(in, "common.txt", "common")) << c.line;
    } else {
      EXPECT_GENERATOR_ERROR(definitions.Read(in, "common.txt", "common"), c.fault);
      std::istringstream again{"\n\n\n" + std::string(c.line) + "\n"};
      EXPECT_GENERATOR_ERROR(definitions.Read(again, "common.txt", "common"), "common.txt:4:");
    }
  }
  // A sense given twice, and senses that together pass the line.
  Definitions definitions;
  std::istringstream twice{"КОСА волосы\nКОСА волосы\n"};
  EXPECT_GENERATOR_ERROR(definitions.Read(twice, "a.txt", "a"), "a.txt:2: this sense");
  std::string many;
  for (int i = 0; i < 4; ++i) many += "ЛУК " + std::string(60, static_cast<char>('a' + i)) + "\n";
  std::istringstream crowded{many};
  EXPECT_GENERATOR_ERROR(definitions.Read(crowded, "b.txt", "b"), "b.txt:4: the senses");

  // Across files: the same sense is taken once, and a sense that would pass
  // the line after another file's, or says what another file's says, is
  // left out, and said to be.
  Definitions fields;
  std::istringstream common{"АМУР река на Дальнем Востоке\nЛУК " + std::string(200, 'a') +
                            "\nНЬЮТОН английский физик, открывший закон тяготения\n"
                            "НЬЮТОН единица силы\n"};
  fields.Read(common, "common.txt", "common");
  std::istringstream people{"АМУР река на Дальнем Востоке\nЛУК " + std::string(60, 'b') +
                            "\nНЬЮТОН английский физик XVII века, открывший закон тяготения\n"};
  fields.Read(people, "people.txt", "people");
  EXPECT_EQ(fields.SensesOf(*MakeHeadword(U"амур"))->size(), 1u);
  EXPECT_EQ(fields.SensesOf(*MakeHeadword(U"лук"))->size(), 1u);
  EXPECT_EQ(fields.SensesOf(*MakeHeadword(U"ньютон"))->size(), 2u);
  ASSERT_EQ(fields.LeftOut().size(), 2u);
  EXPECT_TRUE(fields.LeftOut()[0].starts_with("people.txt:2: a sense of ")) << fields.LeftOut()[0];
  EXPECT_TRUE(fields.LeftOut()[1].starts_with("people.txt:3: a sense of ")) << fields.LeftOut()[1];
}

TEST(DictionaryFile, KeepsTheDefinitionWholeAndCutsWhatFollows) {
  DictionaryFile file;
  const std::string headword = *MakeHeadword(U"коса");
  const std::u32string definition(200, U'д');
  file.Define(headword, definition);
  EXPECT_TRUE(file.Add(headword, U"существительное женского рода"));
  EXPECT_TRUE(file.Add(headword, U"волосы, орудие, отмель, прическа, коска, косища"));
  const std::string line = file.Lines().front();
  ASSERT_LE(line.size(), MaxLineBytes);
  EXPECT_TRUE(line.starts_with(headword + " " + EncodeExplanation(definition) + "; "))
      << Readable(line);
  EXPECT_TRUE(Readable(line).ends_with("; существительное женского рода; волосы"))
      << Readable(line);
  // A definition that leaves no room for the rest stands alone.
  DictionaryFile full;
  full.Define(headword, std::u32string(MaxLineBytes - headword.size() - 3, U'д'));
  EXPECT_TRUE(full.Add(headword, U"существительное женского рода"));
  EXPECT_EQ(full.Lines().front().size(), MaxLineBytes - 2);
  EXPECT_THROW(full.Define(headword, std::u32string(MaxLineBytes, U'д')), GeneratorError);
}

TEST(NoteOverrides, ReadNotesAndLeftOutWords) {
  std::istringstream in{"# notes\nЛАРГО наречие\nЙОРКСКИЙ -\n"};
  const NoteOverrides notes = ReadNoteOverrides(in, "notes.txt");
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes.at(*MakeHeadword(U"ларго")), U"наречие");
  EXPECT_FALSE(notes.at(*MakeHeadword(U"йоркский")));
  std::istringstream twice{"ЛАРГО наречие\nЛАРГО существительное\n"};
  EXPECT_GENERATOR_ERROR(ReadNoteOverrides(twice, "notes.txt"), "notes.txt:2:");
}

TEST(DictionaryFile, WritesSortedMergedCrLfLinesWithinTheLineLength) {
  DictionaryFile file;
  EXPECT_TRUE(file.Add(*MakeHeadword(U"яма"), U"углубление"));
  EXPECT_TRUE(file.Add(*MakeHeadword(U"ёж"), U"зверёк"));
  EXPECT_TRUE(file.Add(*MakeHeadword(U"еж"), U"колючий"));
  EXPECT_TRUE(file.Add(*MakeHeadword(U"ёж"), U"зверёк"));
  EXPECT_TRUE(file.Add(*MakeHeadword(U"а"), U"союз"));
  EXPECT_FALSE(file.Add(*MakeHeadword(U"пусто"), U" \t😀 "));
  std::u32string longText;
  for (int i = 0; i < 40; ++i) longText += U"слово" + std::u32string(1, U'а' + i % 32) + U", ";
  EXPECT_TRUE(file.Add(*MakeHeadword(U"длинный"), longText));

  std::ostringstream out;
  file.Write(out);
  const std::string written = out.str();
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = written.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(written.substr(start, end - start));
  }
  EXPECT_EQ(start, written.size()) << "every line ends in CR LF";
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(Readable(lines[0]), "А союз");
  EXPECT_TRUE(Readable(lines[1]).starts_with("ДЛИННЫЙ "));
  EXPECT_EQ(Readable(lines[2]), "ЕЖ зверёк; колючий");
  EXPECT_EQ(Readable(lines[3]), "ЯМА углубление");
  // Cut within the 250 bytes, right before a ", " of the whole text.
  const std::string full = *MakeHeadword(U"длинный") + " " + EncodeExplanation(longText);
  ASSERT_LE(lines[1].size(), MaxLineBytes);
  EXPECT_EQ(full.compare(0, lines[1].size(), lines[1]), 0) << Readable(lines[1]);
  EXPECT_EQ(full.substr(lines[1].size(), 2), ", ") << Readable(lines[1]);
}

TEST(DictionaryFile, CutsAfterAWholeItemOrWord) {
  struct Case {
    std::string_view text;
    std::size_t room;
    std::string_view cut;
  };
  for (const Case& c : std::vector<Case>{
           {"short", 10, "short"},
           {"alpha, beta, gamma", 14, "alpha, beta"},
           {"alpha; beta, gamma", 9, "alpha"},
           {"one long phrase without commas", 16, "one long phrase"},
           {"a, averyveryverylongword", 12, "a"},
           {"unbreakableword", 6, "unbrea"},
       }) {
    EXPECT_EQ(CutExplanation(c.text, c.room), c.cut) << c.text;
  }
}

TEST(Sources, FaultsNameTheFileAndLine) {
  SpellingList list;
  std::istringstream koi8{"SET KOI8-R\n"};
  std::istringstream words{"1\nкот\n"};
  EXPECT_GENERATOR_ERROR(list.Load(koi8, "ru.aff", words, "ru.dic"), "ru.aff:1:");

  std::istringstream longFlags{"SET UTF-8\nFLAG long\n"};
  EXPECT_GENERATOR_ERROR(list.Load(longFlags, "ru.aff", words, "ru.dic"), "ru.aff:2:");

  std::istringstream affixes{"SET UTF-8\n"};
  std::istringstream noCount{"кот/K\n"};
  EXPECT_GENERATOR_ERROR(list.Load(affixes, "ru.aff", noCount, "ru.dic"), "ru.dic:1:");

  std::istringstream latin{"ISO8859-5\nкот|1\n(синоним)|котяра\n"};
  EXPECT_GENERATOR_ERROR(ReadThesaurus(latin, "th.dat"), "th.dat:1:");
  std::istringstream badCount{"UTF-8\nкот|1\n(синоним)|котяра\nпёс|два\n"};
  EXPECT_GENERATOR_ERROR(ReadThesaurus(badCount, "th.dat"), "th.dat:4:");
  std::istringstream cutShort{"UTF-8\nкот|3\n(синоним)|котяра\n"};
  EXPECT_GENERATOR_ERROR(ReadThesaurus(cutShort, "th.dat"), "th.dat:3:");
}

TEST(Jokes, ReadsWordsAndDefinitionsAndRejectsFaultyLines) {
  std::istringstream source{
      "# comment\n"
      "\n"
      "зонтик Переносная крыша для тех, кто не доверяет небу.\r\n"
      "Ёлка Дерево, которое раз в году ходит в гости.\n"};
  const std::vector<JokeEntry> jokes = ReadJokes(source, "jokes.txt");
  ASSERT_EQ(jokes.size(), 2u);
  EXPECT_EQ(jokes[0].line, 3u);
  const auto lines = ByHeadword(BuildJokeDictionary(jokes));
  EXPECT_EQ(lines.at("ЗОНТИК"), "ЗОНТИК Переносная крыша для тех, кто не доверяет небу.");
  EXPECT_EQ(lines.at("ЕЛКА"), "ЕЛКА Дерево, которое раз в году ходит в гости.");

  struct Case {
    const char* text;
    const char* fragment;
  };
  for (const Case& c : std::vector<Case>{
           {"кот Мурлыка.\nпёс-барбос Гав.\n", "jokes.txt:2:"},
           {"кот\n", "jokes.txt:1:"},
           {"кот Мурлыка.\n\nКОТ Снова он.\n",
            "jokes.txt:3: the word \"КОТ\" is defined already on line 1"},
       }) {
    std::istringstream faulty{c.text};
    EXPECT_GENERATOR_ERROR(ReadJokes(faulty, "jokes.txt"), c.fragment);
  }
}

}  // namespace
}  // namespace lotviza::dictgen
