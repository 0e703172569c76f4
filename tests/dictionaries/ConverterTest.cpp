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

constexpr std::string_view FixtureWords = R"(30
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
)";

constexpr std::string_view FixtureThesaurus =
    "\xEF\xBB\xBF"
    R"(UTF-8
кот|2
(синоним)|котяра|кошак
(антоним)|пёс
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
      {"кошка", 0, 0},         {"кошки", 0, 1},      {"окапи", 1, 0},         {"окапи", 1, 1},
      {"читать", 2, 0},        {"читающий", 2, 1},   {"читал", 2, 2},         {"москва", 3, 0},
      {"олег", 4, 0},          {"олегович", 4, 1},   {"олеговна", 4, 2},      {"олеговича", 4, 3},
      {"кампутер", 5, 0},      {"жарение", 6, 0},    {"жаренье", 6, 1},       {"жарения", 6, 2},
      {"преторий", 7, 0},      {"претория", 7, 1},   {"экспонент", 8, 0},     {"экспонента", 8, 1},
      {"экспоненту", 8, 2},    {"экспоненты", 8, 3}, {"опилка", 9, 0},        {"опилки", 9, 1},
      {"опилки", 9, 2},        {"опилкам", 9, 3},    {"опилками", 9, 4},      {"сын", 10, 0},
      {"сына", 10, 1},         {"сыновья", 10, 2},   {"сыновьям", 10, 3},     {"сыновьями", 10, 4},
      {"сиракуза", 11, 0},     {"сиракузы", 11, 1},  {"умение", 6, 0},        {"уменье", 6, 1},
      {"умения", 6, 2},        {"эркибай", 4, 0},    {"пушкин", 12, 0},       {"гюладдинов", 12, 0},
      {"кубаньэнерго", 13, 0}, {"толстой", 12, 0},   {"саракташский", 14, 0}, {"прорабский", 14, 0},
      {"физический", 14, 0},   {"прораб", 8, 0},     {"женить", 15, 0},       {"женить", 15, 1},
      {"знать", 2, 0},         {"знать", 16, 0},
  };
  return testing::MakeLexicon(testing::MakeLexiconFiles(paradigms, words));
}

TEST(CrosswordDictionary, TakesTheLexiconsLemmasAndTheListsOwnWords) {
  const auto lines = ByHeadword(
      BuildCrosswordDictionary(FixtureLexicon(), FixtureList(), FixtureThesaurusEntries()));
  const std::vector<std::string> expected = {
      // The lexicon's lemmas, with its note where the thesaurus has no
      // synonyms; the note is the lexicon's, not the list's (кошка, Москва).
      "КОШКА существительное женского рода, одушевлённое",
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
      "ПУШКИН фамилия, существительное мужского рода, одушевлённое; поэт",
      "УМЕНЬЕ существительное среднего рода",
      // A famous surname that neither knows.
      "ТОЛСТОЙ фамилия, существительное мужского рода, одушевлённое",
      // Adjectives neither knows: of a common noun, in -ческий.
      "ПРОРАБСКИЙ прилагательное",
      "ФИЗИЧЕСКИЙ прилагательное",
      // Words of the list the lexicon does not know: what the flags tell,
      // then the synonyms of their own entry (the antonym is not one, nor
      // the entries listing the word), else three of the entries listing
      // them in their first meaning (not привидение, whose second lists
      // иерарх), the smaller groups first (владыка's of four is left out).
      "КОТ существительное мужского рода; котяра, кошак",
      "ИЕРАРХ существительное мужского рода; святитель, духовенство, архиерей",
      "ДОМ существительное мужского рода; жилище, здание",
      "ЧАСТЬ существительное женского рода",
      "БЕЛЫЙ прилагательное",
      "НОЖНИЦЫ существительное, только множественное число",
      "ЕЛКА существительное",
      "ВДРУГ внезапно",
      // Words the lexicon reads only as forms of others: a proper name read
      // as a genitive, a noun whose own declension leaves the other lexeme
      // (экспонентой), a plural noun of the list that the thesaurus uses,
      // a plural place name whose singular the list does not hold.
      "ПРЕТОРИЯ имя собственное",
      "ЭКСПОНЕНТА существительное",
      "ОПИЛКИ существительное, только множественное число; остатки",
      "СИРАКУЗЫ имя собственное, только множественное число",
      // A slur, labelled.
      "ЖИД существительное мужского рода, оскорб.",
      "КАЦАП существительное мужского рода, оскорб.; мужик",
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
  // but no note; an unflagged word without synonyms; thesaurus words that
  // neither source has as a word of its own; the adjective of a small place.
  for (const char* absent :
       {"ОЛЕГОВИЧ",    "ОЛЕГОВНА", "ЭРКИБАЙ",     "ГЮЛАДДИНОВ", "КУБАНЬЭНЕРГО", "ЖАРЕНЬЕ",
        "ЧИТАЮЩИЙ",    "ЧИТАЛ",    "КОШКИ",       "ОЛЕГОВИЧА",  "КАМПУТЕР",     "ЗЛЕЕ",
        "ЧЕРНО-БЕЛЫЙ", "ЧАХ",      "КОФЕ",        "ЖИЛИЩЕ",     "ЗДАНИЕ",       "ЧЕПУХА",
        "БЫСТРО",      "СЫНОВЬЯ",  "САРАКТАШСКИЙ"}) {
    EXPECT_FALSE(lines.contains(absent)) << absent;
  }
}

TEST(ExplanatoryDictionary, GivesEveryMeaningWithItsLabelInOrder) {
  const DictionaryFile file = BuildExplanatoryDictionary(FixtureThesaurusEntries());
  const auto lines = ByHeadword(file);
  // Two entries of one word merge, a repeated meaning once; a label with
  // stray text after it and empty fields are read as meant; ё stays in the
  // explanation and becomes Е in the headword.
  EXPECT_EQ(lines.at("ВОЗРОЖДЕНИЕ"),
            "ВОЗРОЖДЕНИЕ синоним: Ренессанс; сходный термин: восстановление, оживление");
  EXPECT_EQ(lines.at("КОТ"), "КОТ синоним: котяра, кошак; антоним: пёс");
  EXPECT_EQ(lines.at("ВСЕГДА"), "ВСЕГДА синоним: постоянно, всякий раз");
  EXPECT_EQ(lines.at("ЕЖ"), "ЕЖ синоним: ёжик");
  EXPECT_FALSE(lines.contains("СЕВЕРО-ЗАПАД"));
  // Entries told apart by a note after the word merge, the note kept.
  EXPECT_EQ(lines.at("ЗНАТЬ"), "ЗНАТЬ (гл.) синоним: ведать; (сущ.) синоним: аристократия");
  EXPECT_EQ(file.Size(), 19u);

  // The long entry is cut after its last whole synonym that fits.
  const std::string& chepukha = lines.at("ЧЕПУХА");
  const std::string full =
      "ЧЕПУХА синоним: абракадабра, ахинея, белиберда, бессмыслица, бредни, вздор, галиматья, "
      "дичь, дребедень, ерунда, мура, нелепица, нелепость, несуразица, околесица, пустяки, "
      "тарабарщина, чушь, канитель, бестолочь, путаница, ахинейка, чепушинка";
  EXPECT_EQ(chepukha, full);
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
