// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Files that are not text: NUL bytes, bytes 0x80..0xFF, byte 26 at the very
// start. They are read by the same rules as any dictionary, byte for byte:
// a NUL is a character like any other (trimmed at the ends of a headword,
// as every code below 33 is), a high byte is never taken for a blank.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;
using namespace std::string_literals;

std::string AllBytes() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes.push_back(static_cast<char>(c));
  return bytes;
}

struct BinaryCase {
  const char* name;
  std::string file;
  const char* count;
  Lines found;
};

// Test lists show the case by its name.
void PrintTo(const BinaryCase& value, std::ostream* out) { *out << value.name; }

class BinarySearch : public testing::ScratchDirectoryTest {
 protected:
  QueryState query_;
  SearchWork work_;
  testing::RecordingSink sink_;
  testing::RecordingPrompt prompt_;
};

class BinaryDictionary : public BinarySearch, public ::testing::WithParamInterface<BinaryCase> {};

TEST_P(BinaryDictionary, IsReadByteForByte) {
  testing::WriteBytes("dic1.txt", GetParam().file);
  query_.ChooseDictionary(1);
  query_.SetCountText(GetParam().count);
  SearchByLetterCount(query_, work_, sink_, prompt_);
  EXPECT_EQ(sink_.lines, GetParam().found);
  // The pattern search with no letters lists the same.
  sink_.lines.clear();
  SearchByPattern(query_, work_, sink_, prompt_);
  EXPECT_EQ(sink_.lines, GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BinaryDictionary,
    ::testing::Values(
        BinaryCase{"NulInsideHeadword", "AB\0DE x\r\nABCD y\r\n"s, "5", {"AB\0DE x"s}},
        BinaryCase{"NulAtLineStartIsTrimmed", "\0ABCD x\r\n\0\0\0 y\r\n"s, "4", {"\0ABCD x"s}},
        BinaryCase{"NulOnlyLineHasNoHeadword",
                   std::string(1000, '\0') + "\r\nAB x\r\n",
                   "0",
                   {std::string(250, '\0')}},
        BinaryCase{"HighBytesAreLetters",
                   "\xC0\xA0\xFF x\r\n\xFF\xFE\x80 y\r\n\xE0\xE1 z\r\n\x98\x98\x98\x98 w\r\n",
                   "3",
                   {"\xC0\xA0\xFF x", "\xFF\xFE\x80 y"}},
        BinaryCase{"CtrlZFirstEndsEverything",
                   "\x1A"
                   "ABC x\r\nDEF y\r\n",
                   "3",
                   {}},
        BinaryCase{
            "CtrlZBetweenCarriageReturnAndLineFeed", "ABC x\r\x1A\nDEF y\r\n", "3", {"ABC x"}},
        // Bytes 0..12, a carriage return, then 14..25 and the end at 26.
        BinaryCase{"EveryByteInOrder",
                   AllBytes(),
                   "0",
                   {AllBytes().substr(0, 13), AllBytes().substr(14, 12)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BinarySearch, HighBytesMatchTheirOwnSlotsOnly) {
  testing::WriteBytes("dic1.txt", "\xC0\xC1\xC2 a\r\n\xE0\xE1\xE2 b\r\n\xC0\xFF\xC2 c\r\n");
  query_.ChooseDictionary(1);
  query_.SetCountText("3");
  query_.SetLetterSlot(1, "\xC0");  // upper-case А
  query_.SetLetterSlot(3, "\xC2");  // upper-case В
  SearchByPattern(query_, work_, sink_, prompt_);
  EXPECT_EQ(sink_.lines, (Lines{"\xC0\xC1\xC2 a", "\xC0\xFF\xC2 c"}));
  query_.SetLetterSlot(2, "\xFF");
  sink_.lines.clear();
  SearchByPattern(query_, work_, sink_, prompt_);
  EXPECT_EQ(sink_.lines, Lines{"\xC0\xFF\xC2 c"});
}

}  // namespace
}  // namespace lotviza
