// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// SystemSource's read that Cancel cuts short: on a pipe handed in, on a
// FIFO it opened itself, and under a whole search.
#include "search/ByteSource.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <future>
#include <thread>

#include "TestSupport.h"

namespace lotviza {
namespace {

using namespace std::chrono_literals;

struct ReadOutcome {
  ssize_t count;
  int error;
};

ReadOutcome ReadOnce(SystemSource& source, int fd) {
  char buffer[16];
  const ssize_t count = source.Read(fd, buffer, sizeof buffer);
  return {count, count < 0 ? errno : 0};
}

// A descriptor with a writer that never writes: as standard input from a
// program that has not sent anything yet, or a FIFO whose writer waits.
enum class Waiting { PipeHandedIn, FifoOpenedBySource };

class CancelledRead : public testing::ScratchDirectoryTest,
                      public ::testing::WithParamInterface<Waiting> {
 protected:
  // The read end, and in writer_ the end that holds it open.
  int OpenWaitingDescriptor() {
    if (GetParam() == Waiting::PipeHandedIn) {
      int ends[2];
      EXPECT_EQ(pipe(ends), 0);
      writer_ = ends[1];
      return ends[0];
    }
    EXPECT_EQ(mkfifo("waiting", 0600), 0);
    const int fd = source_.Open("waiting");
    writer_ = open("waiting", O_WRONLY | O_CLOEXEC);
    return fd;
  }

  void TearDown() override {
    if (writer_ >= 0) close(writer_);
    ScratchDirectoryTest::TearDown();
  }

  SystemSource source_;
  int writer_ = -1;
};

TEST_P(CancelledRead, EndsAtOnceWithEcanceledAndSoDoesEveryLaterRead) {
  const int fd = OpenWaitingDescriptor();
  ASSERT_GE(fd, 0);
  ASSERT_GE(writer_, 0);
  auto waiting = std::async(std::launch::async, [&] { return ReadOnce(source_, fd); });
  // The read is under way and has nothing to return.
  ASSERT_EQ(waiting.wait_for(100ms), std::future_status::timeout);
  source_.Cancel();
  if (waiting.wait_for(5s) != std::future_status::ready) {
    // Let the read go so that the test can end, then fail it.
    ASSERT_EQ(write(writer_, "x", 1), 1);
    FAIL() << "Cancel did not wake the read";
  }
  const ReadOutcome woken = waiting.get();
  EXPECT_EQ(woken.count, -1);
  EXPECT_EQ(woken.error, ECANCELED);

  // Data that comes now is no longer read.
  ASSERT_EQ(write(writer_, "late", 4), 4);
  const ReadOutcome later = ReadOnce(source_, fd);
  EXPECT_EQ(later.count, -1);
  EXPECT_EQ(later.error, ECANCELED);
  EXPECT_EQ(source_.Close(fd), 0);
}

INSTANTIATE_TEST_SUITE_P(Descriptors, CancelledRead,
                         ::testing::Values(Waiting::PipeHandedIn, Waiting::FifoOpenedBySource),
                         [](const auto& info) {
                           return info.param == Waiting::PipeHandedIn ? "PipeHandedIn"
                                                                      : "FifoOpenedBySource";
                         });

class CancelledSearch : public testing::ScratchDirectoryTest {};

TEST_F(CancelledSearch, EndsWithAnIoErrorTheLinesBeforeKeptAndTheFileClosed) {
  ASSERT_EQ(mkfifo("dic1.txt", 0600), 0);
  SystemSource source;
  SearchWork work(source);
  QueryState query;
  query.ChooseDictionary(1);
  query.SetCountText("3");
  testing::RecordingSink sink;
  testing::RecordingPrompt prompt;
  // A writer that holds the FIFO open (as a reader too, so that the open
  // does not wait), sends one line and a part of the next, and waits.
  const int writer = open("dic1.txt", O_RDWR | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const int descriptorsBefore = testing::OpenDescriptorCount();

  auto search =
      std::async(std::launch::async, [&] { SearchByLetterCount(query, work, sink, prompt); });
  ASSERT_EQ(write(writer, "ONE a\r\nTW", 9), 9);
  ASSERT_EQ(search.wait_for(200ms), std::future_status::timeout);
  source.Cancel();
  ASSERT_EQ(search.wait_for(5s), std::future_status::ready) << "Cancel did not end the search";
  try {
    search.get();
    ADD_FAILURE() << "a cancelled search ended as if the data had ended";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Code(), ECANCELED);
  }
  EXPECT_EQ(sink.lines, std::vector<std::string>{"ONE a"});
  EXPECT_FALSE(work.Dictionary.IsOpen());
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);
  close(writer);
}

}  // namespace
}  // namespace lotviza
