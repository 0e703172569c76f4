// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// Both searches through every scan path this processor runs. The scan
// decides most lines from a few of their bytes, so these tests put the
// headword rules' traps in front of it, and line ends, byte 26 and the
// 250-character cut at every offset of a 64-byte block and of a read.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "DictionaryModel.h"
#include "TestSupport.h"
#include "search/LineScan.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;

// The lines the plain model of the dictionary rules finds. Slots as
// text: position p is pattern[p - 1], '.' for an empty slot; no pattern is
// the letter-count search.
Lines ModelSearch(std::string_view file, std::int32_t count, std::string_view pattern) {
  reference::Slots slots;
  for (std::size_t p = 1; p <= pattern.size() && p <= 9; ++p) {
    if (pattern[p - 1] != '.') slots[p] = std::string(pattern.substr(p - 1, 1));
  }
  return reference::FittingLines(file, count, pattern.empty() ? nullptr : &slots);
}

// A sink that asks the run to stop once it has taken a number of lines.
class StoppingSink : public testing::RecordingSink {
 public:
  explicit StoppingSink(std::size_t wanted) : wanted_(wanted) {}
  bool AppendLine(std::string_view text) override {
    RecordingSink::AppendLine(text);
    return lines.size() < wanted_;
  }

 private:
  std::size_t wanted_;
};

// The dictionary is served from memory: nothing is written to disk.
class ScanPaths : public ::testing::TestWithParam<ScanPath> {
 protected:
  // The lines a search appends over file, served in reads of readSize
  // bytes (0: as many as the reader asks for).
  Lines Search(const std::string& file, std::int32_t count, std::string_view pattern,
               std::size_t readSize = 0, std::size_t stopAfter = SIZE_MAX) {
    testing::MemorySource source(file);
    source.readSizes.fill(readSize);
    SearchWork work(source);
    work.Settings.Path = GetParam();
    QueryState query;
    query.ChooseDictionary(1);
    query.SetCountText(std::to_string(count));
    for (std::size_t p = 1; p <= pattern.size() && p <= 9; ++p) {
      // Stored as it is: a tab in a slot, which no box gives, still counts.
      if (pattern[p - 1] != '.') query.LetterSlots[p].Assign(pattern.substr(p - 1, 1));
    }
    StoppingSink sink(stopAfter);
    testing::RecordingPrompt prompt;
    if (pattern.empty()) {
      SearchByLetterCount(query, work, sink, prompt);
    } else {
      SearchByPattern(query, work, sink, prompt);
    }
    EXPECT_FALSE(work.Dictionary.IsOpen());
    return sink.lines;
  }
};

TEST_P(ScanPaths, KeepTheHeadwordRules) {
  const std::string late(260, 'q');
  const std::string file =
      "ABCDE\t x\r\n"  // a tab before the space: five letters
      "\tABCDE x\r\n"  // a leading tab is trimmed: five letters
      " ABCDE x\r\n"   // a leading space: empty headword
      "AB\tDE x\r\n"   // a tab inside: five characters
      "ABCDE\r\n"      // no space: empty headword
      "ABCDE" +
      late +
      " x\r\n"                // the space lies past the cut
      "ABCDEFGHIJKLMN x\r\n"  // cut to eleven
      "\x01\x02 x\r\n"        // only control bytes before the space
      "KOTIK y\r\n"
      "ABCDE z";
  EXPECT_EQ(Search(file, 5, ""),
            (Lines{"ABCDE\t x", "\tABCDE x", "AB\tDE x", "KOTIK y", "ABCDE z"}));
  EXPECT_EQ(Search(file, 0, ""),
            (Lines{" ABCDE x", "ABCDE", "ABCDE" + late.substr(0, 245), "\x01\x02 x"}));
  EXPECT_EQ(Search(file, 11, ""), Lines{"ABCDEFGHIJKLMN x"});
  EXPECT_EQ(Search(file, 5, "A"), (Lines{"ABCDE\t x", "\tABCDE x", "AB\tDE x", "ABCDE z"}));
  EXPECT_EQ(Search(file, 5, "..\t"), Lines{"AB\tDE x"});
  EXPECT_EQ(Search(file, 11, "ABCDEFGHI"), Lines{"ABCDEFGHIJKLMN x"});
  EXPECT_TRUE(Search(file, 12, "").empty());
  EXPECT_TRUE(Search(file, -1, "").empty());
}

TEST_P(ScanPaths, TestTheLetterAtTheLastPosition) {
  const std::string file = "ABCDEFGHI a\r\nABCDEFGHX b\r\nABCDEFGX c\r\nABX d\r\nAX e\r\nX f\r\n";
  const std::string word = "ABCDEFGHI";
  for (std::int32_t count = 1; count <= 9; ++count) {
    const std::string pattern = std::string(count - 1, '.') + word[count - 1];
    const Lines expected = ModelSearch(file, count, pattern);
    EXPECT_EQ(Search(file, count, pattern), expected) << count;
    EXPECT_TRUE(Search(file, count, std::string(count - 1, '.') + "Q").empty()) << count;
  }
  EXPECT_EQ(Search(file, 9, "........I"), Lines{"ABCDEFGHI a"});
  EXPECT_EQ(Search(file, 3, "..X"), Lines{"ABX d"});
}

// Lines of every length from 0 to 300 in turn, so that line ends, byte
// pairs CR LF and the 250-character cut fall on every offset of a block;
// some lines end in CR alone, some carry an empty line after them.
std::string EdgeDictionary() {
  std::string file;
  const std::string words[] = {"KOT", "KATOK", "KOTOK", "ABCDEFGHIJKLMN", "\tKATOK", "KATOK\t"};
  for (std::size_t length = 0; length <= 300; ++length) {
    std::string line = words[length % 6] + " ";
    line += std::string(length > line.size() ? length - line.size() : 0, 'x');
    line.resize(length);
    file += line + (length % 7 == 3 ? "\r" : length % 11 == 5 ? "\r\r\n" : "\r\n");
  }
  return file;
}

TEST_P(ScanPaths, FindExactlyTheModelsLinesWhereverReadsEnd) {
  const std::string file = EdgeDictionary();
  const std::string stopped = file.substr(0, 5000) + '\x1A' + file.substr(5000);
  for (const std::size_t readSize : {0, 1, 63, 64, 65, 250, 4093}) {
    for (const std::string* data : {&file, &stopped}) {
      for (std::int32_t count = 0; count <= 12; ++count) {
        for (const std::string_view pattern : {"", "K", "K.T", "..T.K", "A.........."}) {
          EXPECT_EQ(Search(*data, count, pattern, readSize), ModelSearch(*data, count, pattern))
              << "reads of " << readSize << ", count " << count << ", pattern " << pattern
              << (data == &stopped ? ", byte 26 in the file" : "");
        }
      }
    }
  }
}

TEST_P(ScanPaths, StopWhereTheSinkSaysSo) {
  const std::string file = EdgeDictionary();
  const Lines all = ModelSearch(file, 5, "K");
  ASSERT_GT(all.size(), 30u);
  for (const std::size_t readSize : {0, 1, 64}) {
    for (const std::size_t wanted : {std::size_t{1}, std::size_t{2}, all.size() - 1, all.size()}) {
      const Lines expected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(wanted));
      EXPECT_EQ(Search(file, 5, "K", readSize, wanted), expected)
          << "reads of " << readSize << ", stop after " << wanted;
    }
  }
}

// The scan on its own, over runs longer than a reader's buffer (which the
// vector versions hand over a part at a time): the same candidates, with
// the same line ends where a version knows them, as the plain version, and
// the same answer to a byte 26.
struct Candidate {
  const char* start;
  const char* end;
  bool operator==(const Candidate&) const = default;
};

bool Gather(void* candidates, const char* start, const char* end) {
  static_cast<std::vector<Candidate>*>(candidates)->push_back({start, end});
  return true;
}

TEST_P(ScanPaths, ScanLongRunsAsThePlainVersionDoes) {
  std::string run;
  while (run.size() < 200 * 1024) run += EdgeDictionary();
  // The run ends with its last carriage return, as the reader hands it over.
  ASSERT_EQ(run.substr(run.size() - 2), "\r\n");
  const std::size_t size = run.size() - 1;
  run.append(ScanOverread, '\0');
  const char* begin = run.data();
  const char* stop = begin + size;
  LineProbe byCount;
  byCount.Length = 5;
  LineProbe byLetters = byCount;
  byLetters.AddLetter(2, 'T');
  byLetters.AddLetter(0, 'K');
  const LineProbe every{};
  const LineProbe* const probes[] = {&byCount, &byLetters, &every};
  for (const LineProbe* probe : probes) {
    const LineProbe& used = *probe;
    std::vector<Candidate> plain;
    std::vector<Candidate> here;
    ASSERT_EQ(ScanLines(ScanPath::Scalar, used, begin, stop, Gather, &plain), stop);
    ASSERT_EQ(ScanLines(GetParam(), used, begin, stop, Gather, &here), stop);
    ASSERT_FALSE(plain.empty());
    ASSERT_EQ(here.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
      EXPECT_EQ(here[i].start, plain[i].start) << i;
      if (here[i].end != nullptr) {
        EXPECT_EQ(here[i].end, plain[i].end) << i;
      }
    }
  }
  // A byte 26 far into the run: nothing is handed over.
  run[150 * 1024] = '\x1A';
  std::vector<Candidate> none;
  EXPECT_EQ(ScanLines(GetParam(), byCount, begin, stop, Gather, &none), begin + 150 * 1024);
  EXPECT_TRUE(none.empty());
}

INSTANTIATE_TEST_SUITE_P(Processor, ScanPaths, ::testing::ValuesIn(testing::AvailableScanPaths()),
                         testing::ScanPathName);

}  // namespace
}  // namespace lotviza
