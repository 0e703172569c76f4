// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Read failures in the middle of a search: the run keeps the lines found
// before the failure, reports it once, closes the file, and the next run on
// the same working values reads the whole file again.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "search/Errors.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;

// Offsets:         0            13            27         38            52
constexpr char Dictionary[] =
    "ALPHA first\r\nBRAVO second\r\nCAT third\r\nDELTA fourth\r\nECHOS fifth";

struct FailurePoint {
  const char* name;
  std::size_t failAt;
  Lines before;  // the lines appended before the failure
};

// Test lists show the case by its name.
void PrintTo(const FailurePoint& value, std::ostream* out) { *out << value.name; }

// The dictionary from memory, in reads of at most 16 bytes.
class ReadFailureMidRun : public ::testing::TestWithParam<FailurePoint> {
 protected:
  void SetUp() override {
    file_.readSizes.fill(16);
    query_.ChooseDictionary(1);
    query_.SetCountText("5");
  }
  testing::MemorySource file_{Dictionary};
  QueryState query_;
  SearchWork work_{file_};
  testing::RecordingSink sink_;
  testing::RecordingPrompt prompt_;
};

TEST_P(ReadFailureMidRun, KeepsEarlierLinesClosesTheFileAndTheNextRunIsWhole) {
  const int descriptorsBefore = testing::OpenDescriptorCount();
  file_.failAt = GetParam().failAt;
  EXPECT_IO_ERROR(SearchByLetterCount(query_, work_, sink_, prompt_), 5, "I/O error 5");
  EXPECT_EQ(sink_.lines, GetParam().before);
  EXPECT_FALSE(work_.Dictionary.IsOpen());
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);

  // The failure does not carry over; the next run appends below.
  file_.failAt = testing::NeverFails;
  file_.Restart();
  EXPECT_NO_THROW(SearchByPattern(query_, work_, sink_, prompt_));
  Lines expected = GetParam().before;
  for (const char* line : {"ALPHA first", "BRAVO second", "DELTA fourth", "ECHOS fifth"}) {
    expected.emplace_back(line);
  }
  EXPECT_EQ(sink_.lines, expected);
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Points, ReadFailureMidRun,
    ::testing::Values(FailurePoint{"AtTheStart", 0, {}}, FailurePoint{"InTheFirstLine", 6, {}},
                      // The line end is still being read, so the line is not yet whole.
                      FailurePoint{"BetweenCarriageReturnAndLineFeed", 12, {}},
                      FailurePoint{"AtTheSecondLine", 13, {"ALPHA first"}},
                      FailurePoint{"AtTheFourthLine", 38, {"ALPHA first", "BRAVO second"}},
                      // Where the end would be: the last line has no line end and is lost.
                      FailurePoint{
                          "AtTheEnd", 63, {"ALPHA first", "BRAVO second", "DELTA fourth"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A descriptor the system itself fails to read: /proc/self/mem is a
// regular file whose offset 0 is no mapped address.
class SystemReadFailure : public testing::ScratchDirectoryTest {};

TEST_F(SystemReadFailure, IsReportedWithItsNumberEveryRun) {
  const int probe = open("/proc/self/mem", O_RDONLY);
  if (probe < 0) GTEST_SKIP() << "/proc/self/mem cannot be opened here";
  close(probe);
  ASSERT_EQ(symlink("/proc/self/mem", "dic2.txt"), 0);

  QueryState query;
  query.ChooseDictionary(2);
  query.SetCountText("5");
  SearchWork work;
  testing::RecordingSink sink;
  testing::RecordingPrompt prompt;
  const int descriptorsBefore = testing::OpenDescriptorCount();
  for (int run = 0; run < 3; ++run) {
    EXPECT_IO_ERROR(SearchByLetterCount(query, work, sink, prompt), 5, "I/O error 5");
  }
  EXPECT_TRUE(sink.lines.empty());
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);
}

}  // namespace
}  // namespace lotviza
