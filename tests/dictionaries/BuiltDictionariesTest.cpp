// The three dictionaries as the build writes them: their format, and a
// search of the program's core over the crossword dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "../search/TestSupport.h"
#include "DictionaryReader.h"
#include "QueryState.h"
#include "SearchRun.h"

namespace lotviza {
namespace {

const std::filesystem::path BuiltDirectory = LOTVIZA_BUILT_DICTIONARY_DIR;

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    ASSERT_LE(line.size(), MaxLineLength);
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
    ASSERT_LT(previous, headword);
    previous = headword;
  }
  // The program's own reader sees the same lines.
  const auto previousDirectory = std::filesystem::current_path();
  std::filesystem::current_path(BuiltDirectory);
  EXPECT_EQ(testing::ReadAllLines(GetParam()), lines);
  std::filesystem::current_path(previousDirectory);
}

INSTANTIATE_TEST_SUITE_P(AllThree, BuiltDictionary,
                         ::testing::Values("dic1.txt", "dic2.txt", "dic3.txt"));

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

}  // namespace
}  // namespace lotviza
