// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The reader of the compiled lexicon over a graph written by hand
// (LexiconFixture.h): a noun and a verb paradigm, печь being a form of both,
// and a form with a prefix.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "GeneratorError.h"
#include "Lexicon.h"
#include "LexiconFixture.h"
#include "LexiconNotes.h"
#include "Text.h"

namespace lotviza::dictgen {
namespace {

using testing::FixtureWord;

// Each character is dereferenced with no check, so the text may hold only characters that have a
// Windows-1251 byte. The lexicon is asked in these bytes, one per letter: ёж is two bytes, the
// first 0xB8.
std::string Cp1251(const std::u32string& text) {
  std::string bytes;
  for (const char32_t c : text) bytes.push_back(static_cast<char>(*Cp1251Byte(c)));
  return bytes;
}

// The place in the outer list is the paradigm number and the place in the inner list the form
// index, and both Words and the expected parses below count on them. Form 0 is the one
// NormalFormOf leads back to, so a form may be added at the end but not put in between.
const std::vector<std::vector<testing::FixtureForm>> Paradigms = {
    // 0: a feminine noun in -ь; the accusative is the nominative again.
    {{"ь", "NOUN,inan,femn sing,nomn"},
     {"и", "NOUN,inan,femn sing,gent"},
     {"ь", "NOUN,inan,femn sing,accs"},
     {"ью", "NOUN,inan,femn sing,ablt"}},
    // 1: a verb with a personal form, a participle and a comparative-like
    // form made with the prefix по-.
    {{"чь", "INFN,impf,tran"},
     {"ку", "VERB,impf,tran sing,1per,pres,indc"},
     {"кущий", "PRTF,impf,tran,pres,actv masc,sing,nomn"},
     {"чь", "INFN,perf,tran", 1}},
};

// The spelling is the whole word, prefix and suffix included: попечь with {1, 3} is по + пе + чь.
// ёж does not end in the ь of its parse {0, 0}, so it serves for lookups and not for normal forms.
const std::vector<FixtureWord> Words = {
    {"печь", 0, 0}, {"печи", 0, 1},    {"печь", 0, 2},   {"печью", 0, 3}, {"печь", 1, 0},
    {"пеку", 1, 1}, {"пекущий", 1, 2}, {"попечь", 1, 3}, {"ёж", 0, 0},  // a form with ё, found from
                                                                        // е
};

Lexicon FixtureLexicon() {
  return testing::MakeLexicon(testing::MakeLexiconFiles(Paradigms, Words));
}

TEST(Lexicon, ListsEveryFormWithItsParseInByteOrder) {
  const Lexicon lexicon = FixtureLexicon();
  std::vector<std::tuple<std::string, int, int>> listed;
  // The form arrives as a view, so it is copied to stay valid after the callback returns. The list
  // is not sorted afterwards, which makes the order of the calls part of what is tested.
  lexicon.ForEachForm([&](std::string_view form, LexiconParse parse) {
    listed.emplace_back(std::string(form), parse.paradigm, parse.form);
  });
  std::vector<std::tuple<std::string, int, int>> expected;
  for (const FixtureWord& word : Words) {
    expected.emplace_back(Cp1251(DecodeUtf8(word.form)), word.paradigm, word.formIndex);
  }
  // Windows-1251 byte order: ё (0xB8) before the letters а..я.
  std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) {
    // Compares the bytes as unsigned, then the paradigm, then the form index. The result is ёж,
    // пеку, пекущий, печи, three times печь as (0, 0), (0, 2), (1, 0), then печью and попечь.
    const auto key = [](const auto& t) {
      std::string bytes = std::get<0>(t);
      return std::make_tuple(std::vector<unsigned char>(bytes.begin(), bytes.end()), std::get<1>(t),
                             std::get<2>(t));
    };
    return key(a) < key(b);
  });
  EXPECT_EQ(listed, expected);
}

TEST(Lexicon, FindsEveryParseOfAFormAndItsNormalForm) {
  const Lexicon lexicon = FixtureLexicon();
  std::vector<LexiconParse> parses = lexicon.ParsesOf(Cp1251(U"печь"));
  // Sorting both sides by paradigm and form index leaves ParsesOf free to return the parses of one
  // form in whatever order it likes.
  const auto order = [](LexiconParse a, LexiconParse b) {
    return std::tie(a.paradigm, a.form) < std::tie(b.paradigm, b.form);
  };
  std::sort(parses.begin(), parses.end(), order);
  EXPECT_EQ(parses, (std::vector<LexiconParse>{{0, 0}, {0, 2}, {1, 0}}));
  // The spelling alone could not tell this form from form 0, as both are печь; the form index
  // picks the accusative tag.
  EXPECT_EQ(lexicon.TagOf({0, 2}), "NOUN,inan,femn sing,accs");

  // The prefix and suffix of the parse give way to those of form 0: пекущий less кущий is пе, and
  // with чь it is печь; печью less ью is печ, and with ь it is печь; попечь loses по as well as
  // чь.
  EXPECT_EQ(lexicon.NormalFormOf(Cp1251(U"пекущий"), {1, 2}), Cp1251(U"печь"));
  EXPECT_EQ(lexicon.NormalFormOf(Cp1251(U"печью"), {0, 3}), Cp1251(U"печь"));
  EXPECT_EQ(lexicon.NormalFormOf(Cp1251(U"попечь"), {1, 3}), Cp1251(U"печь"));

  // е stands for ё too; a prefix of a form, or a form and more, is none.
  EXPECT_EQ(lexicon.ParsesOf(Cp1251(U"еж")), (std::vector<LexiconParse>{{0, 0}}));
  EXPECT_EQ(lexicon.ParsesOf(Cp1251(U"ёж")), (std::vector<LexiconParse>{{0, 0}}));
  // The words miss in different places: пе is the beginning of several forms, печьи goes on past a
  // whole form, кот differs from all of them at its first letter, and the empty text takes no
  // letter at all.
  for (const std::u32string absent : {U"пе", U"печьи", U"кот", U""}) {
    EXPECT_TRUE(lexicon.ParsesOf(Cp1251(absent)).empty()) << EncodeUtf8(absent);
  }
}

TEST(Lexicon, RejectsFilesNotInTheirFormNamingTheFile) {
  const testing::LexiconFiles good = testing::MakeLexiconFiles(Paradigms, Words);
  struct Case {
    const char* what;
    testing::LexiconFiles files;
    const char* file;
  };
  std::vector<Case> cases;
  // Each case damages a fresh copy of the good files, so one change can't hide behind another. The
  // file given is the one the error must name, which need not be the one changed.
  const auto with = [&](const char* what, const char* file, auto change) {
    testing::LexiconFiles files = good;
    change(files);
    cases.push_back({what, files, file});
  };
  with("cut graph", "words.dawg", [](auto& f) { f.words.resize(f.words.size() - 3); });
  with("empty graph", "words.dawg", [](auto& f) { f.words.clear(); });
  // The shorter list is still a valid array. The error is expected against the paradigms, because
  // their suffix numbers now point past its single entry.
  with("missing suffix", "paradigms.array", [](auto& f) { f.suffixes = R"(["ь"])"; });
  // The file now announces five paradigms but still holds the data of two.
  with("fewer paradigms", "paradigms.array", [](auto& f) { f.paradigms[0] = '\x05'; });
  with("odd length", "paradigms.array", [](auto& f) { f.paradigms.pop_back(); });
  // This is well-formed JSON, but an object where a list is needed.
  with("not an array", "suffixes.json", [](auto& f) { f.suffixes = R"({"a": 1})"; });
  with("open string", "gramtab-opencorpora-int.json", [](auto& f) { f.tags = R"(["NOUN)"; });
  // JSON knows no escape \q, though the string and the array are both closed.
  with("bad escape", "gramtab-opencorpora-int.json", [](auto& f) { f.tags = R"(["\q"])"; });
  for (const Case& c : cases) {
    // The lexicon itself is thrown away, as reading it is the test. A case that doesn't throw is
    // recorded and the loop goes on, while an exception of another type leaves the loop and fails
    // the test.
    try {
      testing::MakeLexicon(c.files);
      ADD_FAILURE() << c.what << ": no GeneratorError";
    } catch (const GeneratorError& error) {
      EXPECT_TRUE(std::string(error.what()).starts_with(c.file)) << c.what << ": " << error.what();
    }
  }
}

TEST(LexiconNotes, TakesLemmasOfTheWantedClassesWithACompleteNote) {
  struct Case {
    const char* tag;
    const char32_t* note;  // nullptr: left out
  };
  // Animate nouns say so in the note and inanimate ones don't; Sgtm adds nothing. Orgn is written
  // beside Geox, but a noun with Orgn and no Geox gets no note. Participles, gerunds, short
  // adjectives, comparatives and personal verb forms are left out, since the infinitive or the
  // full adjective stands for them.
  const std::vector<Case> cases = {
      {"NOUN,anim,neut,Fixd sing,nomn",
       U"существительное среднего рода, несклоняемое, одушевлённое"},
      {"NOUN,anim,Ms-f sing,nomn", U"существительное общего рода, одушевлённое"},
      {"NOUN,inan,Pltm plur,nomn", U"существительное, только множественное число"},
      {"NOUN,inan,femn,Sgtm,Geox sing,nomn",
       U"географическое название, существительное женского рода"},
      {"NOUN,inan,masc,Sgtm,Fixd,Abbr,Geox,Orgn sing,nomn",
       U"географическое название, организация, существительное мужского рода, несклоняемое, "
       U"аббревиатура"},
      {"NOUN,anim,masc,Infr sing,nomn", U"существительное мужского рода, одушевлённое, разг."},
      {"ADJF,Qual masc,sing,nomn", U"прилагательное"},
      {"ADJF,Anum masc,sing,nomn", U"прилагательное, порядковое"},
      {"INFN,perf,intr", U"глагол совершенного вида, непереходный"},
      {"ADVB", U"наречие"},
      {"INTJ", U"междометие"},
      {"PRTF,perf,tran,past,actv masc,sing,nomn", nullptr},
      {"PRTS,perf,past,pssv masc,sing", nullptr},
      {"GRND,perf,intr past", nullptr},
      {"ADJS,Qual masc,sing", nullptr},
      {"COMP,Qual", nullptr},
      {"VERB,impf,intr sing,3per,pres,indc", nullptr},
      {"PREP", nullptr},
      {"NOUN,inan,masc,Erro sing,nomn", nullptr},
      {"NOUN,inan,masc,Dist sing,nomn", nullptr},
      // No crossword asks for a patronymic or an organisation.
      {"NOUN,anim,masc,Patr sing,nomn", nullptr},
      {"NOUN,inan,masc,Sgtm,Fixd,Abbr,Orgn sing,nomn", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<Note> note = NoteForLemma(c.tag);
    if (c.note == nullptr) {
      EXPECT_FALSE(note) << c.tag;
    } else {
      // A missing note ends the test here, because the next line dereferences it.
      ASSERT_TRUE(note) << c.tag;
      // Both sides are turned into UTF-8 so that a failure prints readable words and not code
      // points.
      EXPECT_EQ(EncodeUtf8(WriteNote(*note)), EncodeUtf8(c.note)) << c.tag;
    }
  }
}

// The first tag is the form in question, the second that of its paradigm's normal form.
TEST(LexiconNotes, HeadFormsAreTheNormalFormAndItsSpellingVariants) {
  constexpr std::string_view Noun = "NOUN,inan,neut sing,nomn";
  constexpr std::string_view Name = "NOUN,anim,masc,Name sing,nomn";
  EXPECT_TRUE(IsHeadForm(Noun, Noun));
  // V-be marks a spelling variant and doesn't count as a difference. It doesn't make up for one
  // either: the genitive with V-be below is still refused.
  EXPECT_TRUE(IsHeadForm("NOUN,inan,neut sing,nomn,V-be", Noun));
  EXPECT_FALSE(IsHeadForm("NOUN,inan,neut sing,gent", Noun));
  EXPECT_FALSE(IsHeadForm("NOUN,inan,neut sing,gent,V-be", Noun));
  // Both tags are singular nominative, so number and case alone are not enough: Patr against Name
  // also makes the form no head form.
  EXPECT_FALSE(IsHeadForm("NOUN,anim,masc,Patr sing,nomn", Name));
  EXPECT_FALSE(IsHeadForm("PRTF,impf,tran,pres,actv masc,sing,nomn", "INFN,impf,tran"));
}

TEST(LexiconNotes, NotesDifferingInTheGenderOrTransitivityAloneBecomeOne) {
  std::vector<Note> notes;
  for (const char* tag :
       {"NOUN,anim,femn,Fixd sing,nomn", "NOUN,inan,neut,Fixd sing,nomn",
        "NOUN,anim,masc,Fixd sing,nomn", "ADVB", "NOUN,anim,masc,Fixd sing,nomn",
        "NOUN,anim,Ms-f,Fixd sing,nomn", "INFN,impf,intr", "INFN,perf,tran", "INFN,impf,tran"}) {
    // Each tag here must be one that gets a note, as the result is dereferenced unchecked.
    notes.push_back(*NoteForLemma(tag));
  }
  std::vector<std::string> merged;
  for (const Note& note : MergeNotes(notes)) merged.push_back(EncodeUtf8(WriteNote(note)));
  // Nine notes become five, each in the place of its first member. The animate nouns join as
  // feminine, masculine, common, with the repeated masculine named once; the neuter is inanimate
  // and stays apart. The two imperfective verbs join with переходный first, though the
  // intransitive came first, and the perfective one differs in aspect and stays alone.
  EXPECT_EQ(merged, (std::vector<std::string>{
                        "существительное женского, мужского или общего рода, несклоняемое, "
                        "одушевлённое",
                        "существительное среднего рода, несклоняемое",
                        "наречие",
                        "глагол несовершенного вида, переходный и непереходный",
                        "глагол совершенного вида, переходный",
                    }));
}

}  // namespace
}  // namespace lotviza::dictgen
