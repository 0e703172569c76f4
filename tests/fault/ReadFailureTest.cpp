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

#include "Errors.h"
#include "SearchRun.h"
#include "TestSupport.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;

// Offsets:         0            13            27         38            52
constexpr char Dictionary[] =
    "ALPHA first\r\nBRAVO second\r\nCAT third\r\nDELTA fourth\r\nECHOS fifth";

// The byte source: the real file, in reads of at most 16 bytes, failing
// with EIO once the file position reaches failAt while failing is set.
class FailingFile : public ByteSource {
 public:
  int Open(const char* path) override { return ::open(path, O_RDONLY | O_CLOEXEC); }
  int Close(int fd) override { return ::close(fd); }
  ssize_t Read(int fd, void* buffer, std::size_t size) override {
    const off_t position = lseek(fd, 0, SEEK_CUR);
    if (failing && position >= failAt) {
      errno = EIO;
      return -1;
    }
    size = std::min<std::size_t>(size, 16);
    if (failing) size = std::min<std::size_t>(size, failAt - position);
    return ::read(fd, buffer, size);
  }

  bool failing = false;
  off_t failAt = 0;
};

struct FailurePoint {
  const char* name;
  off_t failAt;
  Lines before;  // the lines appended before the failure
};

// Test lists show the case by its name.
void PrintTo(const FailurePoint& value, std::ostream* out) { *out << value.name; }

class ReadFailureMidRun : public testing::ScratchDirectoryTest,
                          public ::testing::WithParamInterface<FailurePoint> {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    testing::WriteBytes("dic1.txt", Dictionary);
    query_.ChooseDictionary(1);
    query_.SetCountText("5");
  }
  FailingFile file_;
  QueryState query_;
  SearchWork work_{file_};
  testing::RecordingSink sink_;
  testing::RecordingPrompt prompt_;
};

TEST_P(ReadFailureMidRun, KeepsEarlierLinesClosesTheFileAndTheNextRunIsWhole) {
  const int descriptorsBefore = testing::OpenDescriptorCount();
  file_.failing = true;
  file_.failAt = GetParam().failAt;
  EXPECT_IO_ERROR(SearchByLetterCount(query_, work_, sink_, prompt_), 5, "I/O error 5");
  EXPECT_EQ(sink_.lines, GetParam().before);
  EXPECT_FALSE(work_.Dictionary.IsOpen());
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);

  // The failure does not carry over; the next run appends below.
  file_.failing = false;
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
