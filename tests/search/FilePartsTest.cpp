// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// A file searched in parts side by side gives what a search from its start
// to its end gives: the same lines in the same order, the same failure
// after the same lines, the same end at byte 26. Parts of a few bytes put
// every kind of line end, long line and byte 26 on a part's edge somewhere.
#include "FileParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <thread>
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

// A larger file gets larger parts and more of them, each a whole number of
// reader buffers, and every worker gets a part of the smallest file parted.
TEST(FileParts, PartsGrowWithTheFile) {
  constexpr std::uint64_t MiB = 1 << 20;
  const auto partsOf = [](std::uint64_t file, unsigned threads) {
    return (file + PartBytesFor(file, threads) - 1) / PartBytesFor(file, threads);
  };
  for (const unsigned threads : {2u, 3u, 4u}) {
    std::size_t lastBytes = 0;
    for (std::uint64_t file = PartPlan{}.MinimumFileBytes; file <= 8192 * MiB; file += file / 8) {
      const std::size_t bytes = PartBytesFor(file, threads);
      ASSERT_EQ(bytes % DictionaryReader::BufferSize, 0u) << file << " on " << threads;
      ASSERT_LE(bytes, MaxPartBytes) << file << " on " << threads;
      ASSERT_GE(bytes, lastBytes) << file << " on " << threads;
      ASSERT_GE(partsOf(file, threads), threads) << file << " on " << threads;
      ASSERT_GE(partsOf(2 * file, threads), partsOf(file, threads)) << file << " on " << threads;
      lastBytes = bytes;
    }
  }
  // The sizes measured best on the benchmark files: a few parts a worker
  // for the 7.5 MB dictionary, where the hand-overs weigh most.
  struct Case {
    const char* name;
    std::uint64_t fileBytes;
    std::size_t least, most;
  };
  for (const Case& c : {Case{"7.5 MB", 7'538'456, 512 << 10, 1 << 20},
                        Case{"206 MB", 211'076'768, 2 << 20, 4 << 20},
                        Case{"1 GB", 1'055'383'840, 4 << 20, 4 << 20}}) {
    EXPECT_GE(PartBytesFor(c.fileBytes, 4), c.least) << c.name;
    EXPECT_LE(PartBytesFor(c.fileBytes, 4), c.most) << c.name;
  }
}

// How many workers search a file, and in parts of what size: the plan's
// own numbers where it gives them, else the processors and the file's size.
TEST(FileParts, TheLayoutFollowsThePlanTheProcessorsAndTheFile) {
  constexpr std::uint64_t Small = 7'538'456;
  constexpr std::uint64_t Large = 211'076'768;
  const PartLayout oneReader{};
  struct Case {
    const char* name;
    std::uint64_t fileBytes;
    PartPlan plan;
    unsigned processors;
    PartLayout layout;
  };
  for (const Case& c : {
           Case{"below the smallest file parted", 1 << 19, PartPlan{}, 8, oneReader},
           Case{"one processor", Large, PartPlan{}, 1, oneReader},
           Case{"two processors, a small file", Small, PartPlan{}, 2, oneReader},
           Case{"two processors, a large file", Large, PartPlan{}, 2, {2, PartBytesFor(Large, 2)}},
           Case{
               "many processors, a small file", Small, PartPlan{}, 15, {4, PartBytesFor(Small, 4)}},
           Case{"threads the plan gives", Small, PartPlan{0, 0, 2}, 1, {2, PartBytesFor(Small, 2)}},
           Case{"no more than the most threads",
                Small,
                PartPlan{0, 0, 9},
                1,
                {PartPlan::MaxThreads, PartBytesFor(Small, PartPlan::MaxThreads)}},
           Case{"the plan's part size", Small, PartPlan{4096, 0, 3}, 1, {3, 4096}},
           Case{"one thread the plan gives", Large, PartPlan{0, 0, 1}, 8, oneReader},
       }) {
    EXPECT_EQ(LayoutFor(c.fileBytes, c.plan, c.processors), c.layout) << c.name;
  }
}

// Counts the reads at offsets and how far they have read.
class ReadsWatched : public testing::MemorySource {
 public:
  using MemorySource::MemorySource;
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override {
    const ssize_t count = MemorySource::ReadAt(fd, buffer, size, offset);
    ++reads;
    if (count > 0) {
      const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(count);
      std::size_t seen = readUpTo.load();
      while (seen < end && !readUpTo.compare_exchange_weak(seen, end)) {
      }
    }
    return count;
  }
  std::atomic<std::size_t> reads{0};
  std::atomic<std::size_t> readUpTo{0};
};

// Short lines that fit count 5, each holding its own offset in the file.
std::string OffsetLine(std::size_t offset, std::size_t length = 18) {
  char head[32];
  std::snprintf(head, sizeof head, "ABCDE %010zu", offset);
  std::string line(head);
  if (length > line.size() + 3) line += ' ' + std::string(length - line.size() - 3, 'y');
  return line + "\r\n";
}

TEST(FileParts, LongLinesAreReadInLargePiecesAndKeepNoMoreThanThePartsInFlight) {
  constexpr std::size_t PartBytes = 64 * 1024;
  constexpr unsigned Threads = 2;
  struct Shape {
    const char* name;
    std::size_t longLine;   // one line of this length after the first 64 KiB
    std::size_t lineBytes;  // the length of every other line
  };
  for (const Shape shape :
       {Shape{"a 2 MiB line near the start", 2 << 20, 18}, Shape{"lines of 100 KiB", 0, 100 * 1024},
        Shape{"lines of 900 KiB", 0, 900 * 1024}}) {
    std::string file;
    while (file.size() < (16u << 20)) {
      if (shape.longLine != 0 && file.size() >= PartBytes && file.size() < 2 * PartBytes) {
        file += "LONG " + std::string(shape.longLine, 'x') + "\r\n";
      }
      file += OffsetLine(file.size(), shape.lineBytes);
    }
    ReadsWatched source(file);
    SearchWork work(source);
    work.Settings.Parts = PartPlan{PartBytes, 0, Threads};
    QueryState query;
    query.ChooseDictionary(1);
    query.SetCountText("5");
    // How far the reads were ahead of each line as it was handed over: what
    // the parts kept meanwhile.
    class AheadSink : public testing::RecordingSink {
     public:
      explicit AheadSink(ReadsWatched& source) : source_(source) {}
      bool AppendLine(std::string_view text) override {
        const std::size_t offset =
            std::strtoull(std::string(text.substr(6, 10)).c_str(), nullptr, 10);
        mostAhead = std::max(mostAhead, source_.readUpTo.load() - offset);
        return RecordingSink::AppendLine(text);
      }
      std::size_t mostAhead = 0;

     private:
      ReadsWatched& source_;
    } sink(source);
    testing::RecordingPrompt prompt;
    SearchByLetterCount(query, work, sink, prompt);

    const std::size_t lines = std::count(file.begin(), file.end(), '\r') - (shape.longLine != 0);
    EXPECT_EQ(sink.lines.size(), lines) << shape.name;
    const std::size_t longest = std::max(shape.longLine, shape.lineBytes);
    const std::size_t inFlight = (2 * Threads + 2) * (PartBytes + DictionaryReader::BufferSize);
    EXPECT_LE(sink.mostAhead, longest + inFlight) << shape.name;
    // Each part finds its first line in the reader's own large reads.
    const std::size_t parts = file.size() / PartBytes + 1;
    EXPECT_LE(source.reads.load(), 2 * file.size() / DictionaryReader::BufferSize + 4 * parts)
        << shape.name;
  }
}

TEST(FileParts, AFileRewrittenInPlaceGivesOnlyLinesThatStartAtALineStart) {
  // The same lines shifted by 9 bytes: where a line started, the rewritten
  // file has the middle of one, whose text would fit count 5 too.
  constexpr std::size_t PartBytes = 4096;
  std::string before;
  for (int i = 0; i < 3000; ++i) {
    char line[32];
    std::snprintf(line, sizeof line, "ABCDE %06d a\r\n", i);
    before += line;
  }
  const std::string after = "ABCDEFG\r\n" + before.substr(0, before.size() - 9);
  ASSERT_EQ(after.substr(4 * PartBytes, 8), "01023 a\r");

  // Rewritten once the first part's lines are being handed over and the
  // reads have reached the fifth part, whose lines are read only afterwards.
  class Rewritten : public ReadsWatched {
   public:
    Rewritten(const std::string& before, const std::string& after)
        : ReadsWatched(before), after_(after) {}
    ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override {
      if (!rewritten) return ReadsWatched::ReadAt(fd, buffer, size, offset);
      const std::size_t at = std::min(static_cast<std::size_t>(offset), after_.size());
      const std::size_t count = std::min(size, after_.size() - at);
      std::memcpy(buffer, after_.data() + at, count);
      return static_cast<ssize_t>(count);
    }
    std::atomic<bool> rewritten{false};

   private:
    const std::string& after_;
  } source(before, after);
  class RewritingSink : public testing::RecordingSink {
   public:
    explicit RewritingSink(Rewritten& source) : source_(source) {}
    bool AppendLine(std::string_view text) override {
      if (lines.size() + 1 == PartBytes / 16) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (source_.readUpTo.load() < 4 * PartBytes && std::chrono::steady_clock::now() < until)
          std::this_thread::yield();
        source_.rewritten = true;
      }
      return RecordingSink::AppendLine(text);
    }

   private:
    Rewritten& source_;
  } sink(source);
  SearchWork work(source);
  work.Settings.Parts = PartPlan{PartBytes, 0, 2};
  QueryState query;
  query.ChooseDictionary(1);
  query.SetCountText("5");
  testing::RecordingPrompt prompt;
  SearchByLetterCount(query, work, sink, prompt);

  ASSERT_TRUE(source.rewritten);
  ASSERT_GT(sink.lines.size(), 2000u);
  for (const std::string& line : sink.lines) ASSERT_EQ(line.substr(0, 6), "ABCDE ") << line;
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
