// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/QueryState.h"

#include <gtest/gtest.h>

#include <string>

namespace lotviza {
namespace {

// One row of the LetterSlots table: boxText goes into SetLetterSlot, and slot is what View must
// give back. The name becomes the test's suffix, so it has to be unique among the rows and made of
// letters, digits or underscores.
struct SlotCase {
  const char* name;
  std::string boxText;
  std::string slot;
};

class LetterSlots : public ::testing::TestWithParam<SlotCase> {};

TEST_P(LetterSlots, TakeTheFirstCharacterOfTheTrimmedText) {
  QueryState query;
  for (int position = 1; position <= 9; ++position) {
    query.SetLetterSlot(position, GetParam().boxText);
    EXPECT_EQ(query.LetterSlots[position].View(), GetParam().slot) << "position " << position;
  }
  // The loop stops at 9, so this slot was never set. An untouched slot is empty, unlike one set
  // from blank text, which holds a hyphen.
  EXPECT_TRUE(query.LetterSlots[10].Empty());
}

INSTANTIATE_TEST_SUITE_P(Boxes, LetterSlots,
                         ::testing::Values(SlotCase{"Letter", "\xCA", "\xCA"},
                                           SlotCase{"Emptied", "", "-"},
                                           SlotCase{"OnlySpaces", "   ", "-"},
                                           SlotCase{"Hyphen", "-", "-"},
                                           SlotCase{"TwoLetters", "AB", "A"},
                                           SlotCase{"LetterBetweenSpaces", "  B \t", "B"},
                                           SlotCase{"LowerCaseKept", "a", "a"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QueryState, CountTextIsTrimmedThenCutToEleven) {
  QueryState query;
  query.SetCountText("  12 ");
  EXPECT_EQ(query.CountText.View(), "12");
  // Thirteen digits go in and the first eleven stay; the final "23" is lost.
  query.SetCountText("1234567890123");
  EXPECT_EQ(query.CountText.View(), "12345678901");
  // Blank count text ends up empty, where a letter slot would get a hyphen.
  query.SetCountText(" \t ");
  EXPECT_TRUE(query.CountText.Empty());
}

TEST(QueryState, DictionaryChoiceReplacesTheEarlierOne) {
  QueryState query;
  EXPECT_TRUE(query.DictionaryChoice.Empty());
  query.ChooseDictionary(1);
  EXPECT_EQ(query.DictionaryChoice.View(), "dic1.txt");
  query.ChooseDictionary(3);
  EXPECT_EQ(query.DictionaryChoice.View(), "dic3.txt");
}

TEST(QueryState, ClearQueryEmptiesTheSlotsOnly) {
  QueryState query;
  query.SetLetterSlot(1, "A");
  query.SetLetterSlot(9, "B");
  query.SetCountText("5");
  query.ChooseDictionary(2);
  query.ClearQuery();
  // The loop runs over the whole container, so slots never set are checked along with 1 and 9.
  for (const LetterSlot& slot : query.LetterSlots) EXPECT_TRUE(slot.Empty());
  EXPECT_EQ(query.CountText.View(), "5");
  EXPECT_EQ(query.DictionaryChoice.View(), "dic2.txt");
}

}  // namespace
}  // namespace lotviza
