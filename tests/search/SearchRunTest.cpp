// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/SearchRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "search/Errors.h"
#include "search/Messages.h"

namespace lotviza {
namespace {

using testing::RecordingPrompt;
using testing::RecordingSink;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// Cyrillic capitals in Windows-1251.
#define K "\xCA"
// Each letter is a literal of its own, so a following character such as the A of "ABC" cannot
// extend the hex escape. As macros, these names replace the same identifiers in everything below,
// so headers must be included above them.
#define T "\xD2"
#define O "\xCE"
#define A "\xC0"

// A text and the number it must parse to; nullopt means the text must be refused. The text ends at
// its first NUL, which the name builder below relies on.
struct CountCase {
  const char* text;
  std::optional<std::int32_t> value;
};

class CountForms : public ::testing::TestWithParam<CountCase> {};

TEST_P(CountForms, AcceptExactlyTheIntegerForms) {
  EXPECT_EQ(ParseLetterCount(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The rows sit on both sides of each limit. Leading zeros do not count towards the eight
// hexadecimal digits: "$0000000012" has ten digits and gives 18, while "$123456789" has nine that
// count and is refused. A sign goes with decimal digits only.
INSTANTIATE_TEST_SUITE_P(
    Texts, CountForms,
    ::testing::Values(
        CountCase{"5", 5}, CountCase{"+7", 7}, CountCase{"-3", -3}, CountCase{"007", 7},
        CountCase{"-0", 0}, CountCase{"2147483647", INT32_MAX}, CountCase{"-2147483648", INT32_MIN},
        CountCase{"2147483648", std::nullopt}, CountCase{"-2147483649", std::nullopt},
        CountCase{"$A", 10}, CountCase{"xa", 10}, CountCase{"X1f", 31}, CountCase{"0x10", 16},
        CountCase{"0XfF", 255}, CountCase{"$FFFFFFFF", -1}, CountCase{"$80000000", INT32_MIN},
        CountCase{"$0000000012", 18}, CountCase{"$123456789", std::nullopt},
        CountCase{"7a", std::nullopt}, CountCase{"", std::nullopt}, CountCase{"+", std::nullopt},
        CountCase{"-", std::nullopt}, CountCase{"$", std::nullopt}, CountCase{"0x", std::nullopt},
        CountCase{"-$5", std::nullopt}, CountCase{"+0x5", std::nullopt},
        CountCase{"$G", std::nullopt}, CountCase{"5 ", std::nullopt},
        CountCase{"1 2", std::nullopt}, CountCase{"5.0", std::nullopt},
        CountCase{"++5", std::nullopt}, CountCase{"\xB3", std::nullopt}),
    // A name of the text's characters, the same in every build: "Minus3",
    // "Dollar80000000", "5Space", "xB3".
    [](const ::testing::TestParamInfo<CountCase>& info) {
      // GoogleTest wants unique names of letters, digits and underscores, so other characters are
      // spelled out. A new text "xB3" would clash with the row for byte 0xB3, as both give "xB3".
      std::string name;
      for (const char* c = info.param.text; *c != '\0'; ++c) {
        // isalnum is defined only for unsigned char values and EOF; a plain char holding 0xB3 may
        // be negative.
        const auto byte = static_cast<unsigned char>(*c);
        // The 0x80 bound keeps a locale's own letters out of the names.
        if (std::isalnum(byte) && byte < 0x80) {
          name += *c;
        } else if (*c == '+') {
          name += "Plus";
        } else if (*c == '-') {
          name += "Minus";
        } else if (*c == '$') {
          name += "Dollar";
        } else if (*c == ' ') {
          name += "Space";
        } else if (*c == '.') {
          name += "Dot";
        } else {
          constexpr char Digits[] = "0123456789ABCDEF";
          name += 'x';
          // The high four bits come first: 0xB3 gives 'B' (11), then '3'.
          name += Digits[byte >> 4];
          name += Digits[byte & 15];
        }
      }
      return name.empty() ? std::string("Empty") : name;
    });

// Runs both searches on one query, work area and prompt. Each call gets a fresh sink, so its
// result holds that run's lines only, while slots, the last letter count and the prompts shown
// carry over to later calls in the same test.
class Searches : public testing::ScratchDirectoryTest {
 protected:
  // Every line the letter-count search appends for this count text.
  Lines ByCount(const std::string& count) {
    query_.SetCountText(count);
    RecordingSink sink;
    SearchByLetterCount(query_, work_, sink, prompt_);
    return sink.lines;
  }

  Lines ByPattern(const std::string& count) {
    query_.SetCountText(count);
    RecordingSink sink;
    SearchByPattern(query_, work_, sink, prompt_);
    return sink.lines;
  }

  QueryState query_;
  SearchWork work_;
  RecordingPrompt prompt_;
};

// A small dictionary with the headword shapes that matter.
const std::string Fixture = K A T O K
    " ice rink\r\n"
    "\tTAB heading tab\r\n"
    "\r\n"
    " leading space\r\n"
    "NOSPACE\r\n" K O T
    " cat\r\n"
    "ABCDEFGHIJKLMN long word\r\n"
    "ABCDEFGHIJK eleven\r\n" K O T O K
    " kitten\r\n"
    "katok lower case\r\n";

TEST_F(Searches, ByCountListsWholeLinesInFileOrder) {
  WriteBytes("dic1.txt", Fixture);
  query_.ChooseDictionary(1);
  EXPECT_EQ(ByCount("5"), (Lines{K A T O K " ice rink", K O T O K " kitten", "katok lower case"}));
  // The headword is the text before the first space, then trimmed: "\tTAB" counts as three
  // letters, yet the line is listed with its tab.
  EXPECT_EQ(ByCount("3"), (Lines{"\tTAB heading tab", K O T " cat"}));
  // An empty line, a leading space and a line without a space all give an empty headword.
  EXPECT_EQ(ByCount("0"), (Lines{"", " leading space", "NOSPACE"}));
  // The fourteen-letter headword is cut to eleven, so it is found here and not under a longer
  // count.
  EXPECT_EQ(ByCount("11"), (Lines{"ABCDEFGHIJKLMN long word", "ABCDEFGHIJK eleven"}));
  EXPECT_TRUE(ByCount("12").empty());
  EXPECT_TRUE(ByCount("-5").empty());
  // This text is valid and means -1, a length no headword has; it raises neither an error nor a
  // prompt.
  EXPECT_TRUE(ByCount("$FFFFFFFF").empty());
  EXPECT_EQ(ByCount("+3"), ByCount("3"));
  EXPECT_TRUE(prompt_.shown.empty());
}

TEST_F(Searches, ByPatternMatchesLettersAtTheirPositions) {
  WriteBytes("dic1.txt", Fixture);
  query_.ChooseDictionary(1);
  query_.SetLetterSlot(1, K);
  query_.SetLetterSlot(3, T);
  EXPECT_EQ(ByPattern("5"), (Lines{K A T O K " ice rink", K O T O K " kitten"}));
  query_.SetLetterSlot(2, O);
  EXPECT_EQ(ByPattern("5"), (Lines{K O T O K " kitten"}));

  // Lower case never matches capitals.
  query_.SetLetterSlot(1, "k");
  // The hyphen lifts the constraint set on position 2 above.
  query_.SetLetterSlot(2, "-");
  query_.SetLetterSlot(3, "t");
  EXPECT_EQ(ByPattern("5"), (Lines{"katok lower case"}));

  // Letters beyond the count are ignored.
  query_.ClearQuery();
  query_.SetLetterSlot(5, "Z");
  EXPECT_EQ(ByPattern("3"), ByCount("3"));

  // No letters: the same lines as the count search; count 0 too.
  query_.ClearQuery();
  EXPECT_EQ(ByPattern("5"), ByCount("5"));
  EXPECT_EQ(ByPattern("0"), ByCount("0"));
  EXPECT_TRUE(ByPattern("12").empty());
}

// Nine slots are filled, so the tenth letter and later ones are not compared. At count 10
// "ABCDEFGHIX" fits despite its X, while "ABCDEFGHQJ" fails at position 9, Q against I.
TEST_F(Searches, ByPatternPastTheNinthLetterIsFree) {
  WriteBytes("dic1.txt", "ABCDEFGHIJKLMN long\r\nABCDEFGHIX ten\r\nABCDEFGHQJ nine off\r\n");
  query_.ChooseDictionary(1);
  const char* word = "ABCDEFGHI";
  for (int position = 1; position <= 9; ++position) {
    query_.SetLetterSlot(position, std::string(1, word[position - 1]));
  }
  EXPECT_EQ(ByPattern("10"), (Lines{"ABCDEFGHIX ten"}));
  EXPECT_EQ(ByPattern("11"), (Lines{"ABCDEFGHIJKLMN long"}));
}

TEST_F(Searches, FillWildcardsMarksEmptySlotsWithinTheCount) {
  WriteBytes("dic1.txt", "");
  query_.ChooseDictionary(1);
  query_.SetLetterSlot(2, "B");
  const LetterSlots filled = FillWildcards(query_, 6);
  for (int position = 1; position <= 10; ++position) {
    // With count 6 and B in slot 2, slots 1 and 3 to 6 become hyphens and 7 to 10 stay empty.
    const std::string expected = position == 2 ? "B" : position <= 6 ? "-" : "";
    EXPECT_EQ(filled[position].View(), expected) << position;
  }
  // A count past the last slot fills up to slot 10 and goes no further.
  EXPECT_EQ(FillWildcards(query_, 100)[10].View(), "-");
  // The search fills its own slots: the query stays as it was entered.
  ByPattern("6");
  for (int position = 1; position <= 10; ++position) {
    EXPECT_EQ(query_.LetterSlots[position].View(), position == 2 ? "B" : "") << position;
  }
}

TEST_F(Searches, ConversionErrorQuotesTheCutCountAndOpensNothing) {
  // The dictionary is missing: a conversion failure must come first.
  query_.ChooseDictionary(1);
  // A marker value: finding 42 after each failure shows that a refused text leaves the earlier
  // count alone.
  work_.LetterCount = 42;
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"7a", "'7a' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"123456789012", "'12345678901' is not a valid integer value"},
      {"%s%n", "'%s%n' is not a valid integer value"},
  };
  for (const auto& [text, message] : cases) {
    query_.SetCountText(text);
    RecordingSink sink;
    try {
      SearchByPattern(query_, work_, sink, prompt_);
      ADD_FAILURE() << text << " was accepted";
    } catch (const ConversionError& error) {
      EXPECT_EQ(error.what(), message);
    }
    EXPECT_EQ(work_.LetterCount, 42);
  }
  // A NUL typed into the count stays in the message, which what() cannot show.
  query_.SetCountText(std::string("7\0a", 3));
  // The explicit length 3 keeps the NUL and the 'a'; built from the bare literal, the string would
  // end after the 7.
  try {
    ByCount(std::string("7\0a", 3));
    ADD_FAILURE() << "a count with a NUL was accepted";
  } catch (const ConversionError& error) {
    EXPECT_EQ(error.Message(), std::string("'7\0a' is not a valid integer value", 34));
  }

  // The count text is trimmed after the cut: a space at the cut drops away.
  query_.SetCountText("1234567890 5");
  // Twelve characters are cut to "1234567890 ", then trimmed to a valid number. The conversion
  // passes, so the error is now the missing file, and the count is already stored.
  EXPECT_IO_ERROR(ByCount("1234567890 5"), 2, "File not found");
  EXPECT_EQ(work_.LetterCount, 1234567890);
}

TEST_F(Searches, EmptyCountPromptsThenStillOpensTheDictionary) {
  query_.ChooseDictionary(2);
  EXPECT_IO_ERROR(ByCount(""), 2, "File not found");
  EXPECT_EQ(prompt_.shown, Lines{std::string(Messages::EnterLetterCountFirst)});
  // The run goes on with 100, more than the eleven letters a headword can keep, so the search
  // below finds nothing even with the dictionary in place.
  EXPECT_EQ(work_.LetterCount, 100);

  WriteBytes("dic2.txt", Fixture);
  EXPECT_TRUE(ByPattern("").empty());
  EXPECT_EQ(prompt_.shown.size(), 2u);
}

TEST_F(Searches, ChangesBetweenRunsAreSeen) {
  query_.ChooseDictionary(3);
  WriteBytes("dic3.txt", "ONE a\r\n");
  EXPECT_EQ(ByCount("3"), Lines{"ONE a"});
  WriteBytes("dic3.txt", "TWO b\r\nSIX c\r\n");
  EXPECT_EQ(ByCount("3"), (Lines{"TWO b", "SIX c"}));
}

// A sink that gives up after a number of lines, as a memo out of memory would.
class FailingSink : public RecordingSink {
 public:
  // Takes capacity lines and throws on the next one.
  explicit FailingSink(std::size_t capacity) : capacity_(capacity) {}
  bool AppendLine(std::string_view text) override {
    // Checked before the append, so the refused line is not among lines.
    if (lines.size() == capacity_) throw std::runtime_error("sink full");
    return RecordingSink::AppendLine(text);
  }

 private:
  std::size_t capacity_;
};

TEST_F(Searches, FailureMidwayKeepsEarlierLinesAndClosesTheFile) {
  WriteBytes("dic1.txt", "ONE a\r\nTWO b\r\nSIX c\r\nTEN d\r\n");
  query_.ChooseDictionary(1);
  query_.SetCountText("3");
  // Compared after the throw, to show that the failed run left no descriptor open.
  const int descriptorsBefore = testing::OpenDescriptorCount();
  FailingSink sink(2);
  EXPECT_THROW(SearchByLetterCount(query_, work_, sink, prompt_), std::runtime_error);
  EXPECT_EQ(sink.lines, (Lines{"ONE a", "TWO b"}));
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);
  EXPECT_FALSE(work_.Dictionary.IsOpen());
  // The same work area must serve a full run after the failure.
  EXPECT_EQ(ByCount("3").size(), 4u);
}

TEST_F(Searches, FailureMidwayLeavesStandardInputAfterTheLineHandedOver) {
  // The lines lie whole in the buffer, where the search looks at them; the
  // next search on standard input still goes on after the line the sink
  // refused, as if every line had been read one by one.
  WriteBytes("input.txt", "ONE a\r\nTWO b\r\nSIX c\r\nTEN d\r\n");
  query_.SetCountText("3");
  // A child process does the work, since dup2 replaces standard input for the whole process. It
  // reports by exit code: 98 for a failed setup, 1 if the sink did not throw, 2 for wrong
  // remaining lines. _exit ends it without running the fixture's teardown a second time.
  const pid_t child = fork();
  if (child == 0) {
    const int fd = open("input.txt", O_RDONLY);
    if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(98);
    // "ONE a" is kept and "TWO b" refused, so the second search has to begin at "SIX c".
    FailingSink refusing(1);
    try {
      SearchByLetterCount(query_, work_, refusing, prompt_);
      _exit(1);
    } catch (const std::runtime_error&) {
    }
    RecordingSink rest;
    SearchByLetterCount(query_, work_, rest, prompt_);
    _exit(rest.lines == Lines{"SIX c", "TEN d"} ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace lotviza
