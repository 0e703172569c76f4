// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// A file searched in parts side by side gives what a search from its start
// to its end gives: the same lines in the same order, the same failure
// after the same lines, the same end at byte 26. Parts of a few bytes put
// every kind of line end, long line and byte 26 on a part's edge somewhere.
#include "FileParts.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "TestSupport.h"
#include "search/ByteSource.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;

// What a run handed over and how it ended.
struct Outcome {
  Lines lines;
  int error = 0;  // the IoError's code, 0 for none
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& run, std::ostream* out) {
  *out << run.lines.size() << " lines, error " << run.error;
  for (const std::string& line : run.lines) *out << "\n  [" << line << "]";
}

enum class Question { Count3, Count5, Count0, Count11, PatternAtFirstAndThird };

struct Plan {
  std::size_t partBytes;
  unsigned threads;  // 1: from start to end
};

class StoppingSink : public testing::RecordingSink {
 public:
  explicit StoppingSink(std::size_t keep) : keep_(keep) {}
  bool AppendLine(std::string_view text) override {
    RecordingSink::AppendLine(text);
    return lines.size() < keep_;
  }

 private:
  std::size_t keep_;
};

Outcome Search(testing::MemorySource& source, Question question, Plan plan,
               std::size_t stopAfter = SIZE_MAX) {
  source.Restart();
  SearchWork work(source);
  work.Settings.Parts.PartBytes = plan.partBytes;
  work.Settings.Parts.MinimumFileBytes = 0;
  work.Settings.Parts.Threads = plan.threads;
  QueryState query;
  query.ChooseDictionary(1);
  testing::RecordingPrompt prompt;
  StoppingSink sink(stopAfter);
  Outcome run;
  try {
    switch (question) {
      case Question::Count3:
      case Question::Count5:
      case Question::Count0:
      case Question::Count11:
        query.SetCountText(question == Question::Count3   ? "3"
                           : question == Question::Count5 ? "5"
                           : question == Question::Count0 ? "0"
                                                          : "11");
        SearchByLetterCount(query, work, sink, prompt);
        break;
      case Question::PatternAtFirstAndThird:
        query.SetCountText("5");
        query.SetLetterSlot(1, "A");
        query.SetLetterSlot(3, "C");
        SearchByPattern(query, work, sink, prompt);
        break;
    }
  } catch (const IoError& error) {
    run.error = error.Code();
  }
  EXPECT_FALSE(work.Dictionary.IsOpen());
  run.lines = std::move(sink.lines);
  return run;
}

// Pieces a dictionary is put together from: every kind of line end, a line
// feed inside a line, empty lines, headwords after blanks, a line longer
// than the 250 characters kept.
const std::vector<std::string>& Pieces() {
  static const std::vector<std::string> pieces = {
      "ABCDE one\r\n",
      "ABC two\r\n",
      "AXCYZ three\r\n",
      "ABC x\r",
      "\r\n",
      "\r",
      "\n",
      "ABCDE a\nb\r\n",
      " ABCDE lead\r\n",
      "\tAB t\r\n",
      "ABCDE\r\n",
      "ABCDEFGHIJKLM long\r\n",
      "ABCDE " + std::string(300, 'q') + "\r\n",
      "\r\n\n",
      "A\rB\r\nC D\r",
  };
  return pieces;
}

std::string Dictionary(unsigned seed, std::size_t pieceCount, bool withEndOfData) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<std::size_t> pick(0, Pieces().size() - 1);
  std::string file;
  for (std::size_t i = 0; i < pieceCount; ++i) {
    file += Pieces()[pick(random)];
    if (withEndOfData && i == pieceCount * 2 / 3)
      file +=
          "AB\x1A"
          "CDE after\r\n";
  }
  if (seed % 2 == 1) file += "ABCDE last, no line end";
  return file;
}

constexpr Question Questions[] = {Question::Count3, Question::Count5, Question::Count0,
                                  Question::Count11, Question::PatternAtFirstAndThird};
constexpr Plan PartedPlans[] = {{1, 2}, {2, 3}, {3, 2}, {7, 3}, {16, 2}, {61, 4}, {4096, 2}};

TEST(FileParts, FindTheLinesOfTheWholeFileInItsOrder) {
  for (unsigned seed = 0; seed < 4; ++seed) {
    const std::string file = Dictionary(seed, 120, seed >= 2);
    testing::MemorySource source(file);
    source.readSizes = {0, 5, 0, 3};
    for (const Question question : Questions) {
      const Outcome whole = Search(source, question, {0, 1});
      ASSERT_EQ(whole.error, 0);
      for (const Plan plan : PartedPlans) {
        EXPECT_EQ(Search(source, question, plan), whole)
            << "seed " << seed << ", question " << static_cast<int>(question) << ", parts of "
            << plan.partBytes << " on " << plan.threads << " threads";
      }
    }
  }
}

TEST(FileParts, FailAfterTheSameLinesAsTheWholeFile) {
  const std::string file = Dictionary(5, 60, false);
  testing::MemorySource source(file);
  for (std::size_t failAt = 0; failAt <= file.size(); failAt += 7) {
    source.failAt = failAt;
    const Outcome whole = Search(source, Question::Count5, {0, 1});
    ASSERT_EQ(whole.error, EIO) << failAt;
    for (const Plan plan : {Plan{3, 2}, Plan{50, 3}}) {
      EXPECT_EQ(Search(source, Question::Count5, plan), whole)
          << "failing at " << failAt << ", parts of " << plan.partBytes;
    }
  }
}

TEST(FileParts, StopWhereTheSinkSaysAndTheNextRunIsWhole) {
  const std::string file = Dictionary(0, 400, false);
  testing::MemorySource source(file);
  const Outcome whole = Search(source, Question::Count5, {0, 1});
  ASSERT_GT(whole.lines.size(), 10u);
  const Outcome stopped = Search(source, Question::Count5, {8, 3}, 5);
  EXPECT_EQ(stopped.lines, Lines(whole.lines.begin(), whole.lines.begin() + 5));
  EXPECT_EQ(Search(source, Question::Count5, {8, 3}), whole);
}

TEST(FileParts, SmallFilesAndSourcesWithoutOffsetsAreReadFromStartToEnd) {
  // Counts the reads at offsets, and has none where asked to.
  class OffsetsCounted : public testing::MemorySource {
   public:
    using MemorySource::MemorySource;
    ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override {
      ++readsAt;
      if (!offsets) return ByteSource::ReadAt(fd, buffer, size, offset);
      return MemorySource::ReadAt(fd, buffer, size, offset);
    }
    bool offsets = true;
    int readsAt = 0;
  };
  const std::string file = Dictionary(1, 80, false);
  OffsetsCounted source(file);
  const Outcome whole = Search(source, Question::Count5, {0, 1});
  EXPECT_EQ(source.readsAt, 0);

  source.offsets = false;
  EXPECT_EQ(Search(source, Question::Count5, {4, 3}), whole);

  // Below the plan's smallest file, nothing is read at offsets.
  source.offsets = true;
  source.readsAt = 0;
  source.Restart();
  SearchWork work(source);
  work.Settings.Parts = PartPlan{4, file.size() + 1, 3};
  QueryState query;
  query.ChooseDictionary(1);
  query.SetCountText("5");
  testing::RecordingSink sink;
  testing::RecordingPrompt prompt;
  SearchByLetterCount(query, work, sink, prompt);
  EXPECT_EQ(sink.lines, whole.lines);
  EXPECT_EQ(source.readsAt, 0);
}

// The program's own source, on a file on disk.
class PartedFile : public testing::ScratchDirectoryTest {};

TEST_F(PartedFile, CancelFailsTheReadsStillToComeAndKeepsTheLinesBefore) {
  constexpr int LineCount = 20000;
  std::string file;
  char line[32];
  for (int i = 0; i < LineCount; ++i) {
    std::snprintf(line, sizeof line, "ABCDE %06d\r\n", i);
    file += line;
  }
  testing::WriteBytes("dic1.txt", file);

  class CancellingSink : public testing::RecordingSink {
   public:
    explicit CancellingSink(SystemSource& source) : source_(source) {}
    bool AppendLine(std::string_view text) override {
      if (lines.empty()) source_.Cancel();
      return RecordingSink::AppendLine(text);
    }

   private:
    SystemSource& source_;
  };
  SystemSource source;
  const int descriptorsBefore = testing::OpenDescriptorCount();
  SearchWork work(source);
  work.Settings.Parts = PartPlan{4096, 0, 3};
  QueryState query;
  query.ChooseDictionary(1);
  query.SetCountText("5");
  CancellingSink sink(source);
  testing::RecordingPrompt prompt;
  try {
    SearchByLetterCount(query, work, sink, prompt);
    ADD_FAILURE() << "a cancelled search ended as if the data had ended";
  } catch (const IoError& error) {
    EXPECT_EQ(error.Code(), ECANCELED);
  }
  // The parts read before the cancel, in order, and nothing after a gap.
  ASSERT_GT(sink.lines.size(), 0u);
  ASSERT_LT(sink.lines.size(), static_cast<std::size_t>(LineCount));
  for (std::size_t i = 0; i < sink.lines.size(); ++i) {
    std::snprintf(line, sizeof line, "ABCDE %06zu", i);
    ASSERT_EQ(sink.lines[i], line);
  }
  EXPECT_FALSE(work.Dictionary.IsOpen());
  EXPECT_EQ(testing::OpenDescriptorCount(), descriptorsBefore);
}

}  // namespace
}  // namespace lotviza
