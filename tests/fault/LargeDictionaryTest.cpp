// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Dictionaries far larger than any line the program keeps: a 4 GiB sparse
// file (zeros, read at memory speed) and a 100 MB line. The run reads them
// to the end through its fixed buffers: the appended lines are cut to 250
// characters, and the process grows by nothing like the file's size.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "TestSupport.h"
#include "search/DictionaryReader.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;

// The most the process has ever held, in bytes. Nothing large is held
// before a search starts, so a search that kept a file or a line whole
// would raise it by that much.
std::int64_t PeakResidentBytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return std::int64_t{usage.ru_maxrss} * 1024;
}

// Far below any file here, far above the reader's buffers (and the
// sanitizers' own bookkeeping).
constexpr std::int64_t GrowthLimit = 64 << 20;

// Writes head, count copies of unit and tail, without ever holding the
// whole file, so that the peak before a search is small.
void WriteLarge(const char* path, std::string_view head, std::string_view unit, std::size_t count,
                std::string_view tail) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << head;
  for (std::size_t i = 0; i < count; ++i) out << unit;
  out << tail;
  ASSERT_TRUE(out.good());
}

bool IsWritableTmpfs(const char* directory) {
  struct statfs status {};
  return statfs(directory, &status) == 0 && status.f_type == TMPFS_MAGIC &&
         access(directory, W_OK) == 0;
}

class LargeDictionary : public testing::ScratchDirectoryTest {
 protected:
  Lines Search(std::string_view count) {
    query_.ChooseDictionary(1);
    query_.SetCountText(count);
    testing::RecordingSink sink;
    SearchByLetterCount(query_, work_, sink, prompt_);
    return sink.lines;
  }

  QueryState query_;
  SearchWork work_;
  testing::RecordingPrompt prompt_;
};

TEST_F(LargeDictionary, SparseFourGigabytesIsReadToTheEndInFixedMemory) {
  constexpr off_t Size = off_t{4} << 30;
  // On tmpfs a hole reads as the shared zero page; a disk file system would
  // first fill 4 GiB of page cache with zeros. The dictionary name points
  // there.
  std::filesystem::path sparse = "dic1.txt";
  if (IsWritableTmpfs("/dev/shm")) {
    sparse = "/dev/shm" / directory_.filename();
    std::filesystem::create_symlink(sparse, "dic1.txt");
  }
  struct RemoveSparse {
    std::filesystem::path path;
    ~RemoveSparse() { std::filesystem::remove(path); }
  } removeSparse{sparse};
  const int fd = open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string_view first = "ALPHA first\r\n";
  const std::string_view last = "\r\nOMEGA last\r\n";
  ASSERT_EQ(write(fd, first.data(), first.size()), static_cast<ssize_t>(first.size()));
  // Everything between is a hole: zeros that occupy no disk.
  if (pwrite(fd, last.data(), last.size(), Size) != static_cast<ssize_t>(last.size())) {
    close(fd);
    GTEST_SKIP() << "no 4 GiB sparse files here";
  }
  close(fd);

  const std::int64_t before = PeakResidentBytes();
  // The zeros are one line: 250 NUL characters are kept, the rest skipped.
  const Lines all = testing::ReadAllLines("dic1.txt");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], "ALPHA first");
  EXPECT_EQ(all[1], std::string(MaxLineBytes, '\0'));
  EXPECT_EQ(all[2], "OMEGA last");
  EXPECT_LT(PeakResidentBytes() - before, GrowthLimit);
}

TEST_F(LargeDictionary, HundredMegabyteLineIsCutAndTheNextLineFollows) {
  WriteLarge("dic1.txt", "LONGW ", std::string(1000, 'x'), 100'000, "\r\nABCDE after\r\n");
  const std::int64_t before = PeakResidentBytes();
  EXPECT_EQ(Search("5"), (Lines{"LONGW " + std::string(MaxLineBytes - 6, 'x'), "ABCDE after"}));
  EXPECT_EQ(Search("0"), Lines{});
  EXPECT_LT(PeakResidentBytes() - before, GrowthLimit);
}

TEST_F(LargeDictionary, HundredMegabytesOfLineFeedsIsOneLine) {
  const std::string unit = "ABCDE word\n";
  WriteLarge("dic1.txt", "", unit, 100'000'000 / unit.size(), "");
  std::string expected;
  while (expected.size() < MaxLineBytes) expected += unit;
  expected.resize(MaxLineBytes);
  const std::int64_t before = PeakResidentBytes();
  EXPECT_EQ(Search("5"), Lines{expected});
  EXPECT_LT(PeakResidentBytes() - before, GrowthLimit);
}

}  // namespace
}  // namespace lotviza
