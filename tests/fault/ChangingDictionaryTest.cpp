// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The dictionary changes under the program: between two searches, and in
// the middle of one (from the sink, while the run waits for it). A run holds
// its open descriptor, so whatever happens to the name, it ends normally and
// appends only lines the file really held.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "search/DictionaryReader.h"
#include "search/Errors.h"
#include "search/SearchRun.h"

namespace lotviza {
namespace {

using Lines = std::vector<std::string>;
using testing::WriteBytes;

class ChangingDictionary : public testing::ScratchDirectoryTest {
 protected:
  void SetUp() override {
    ScratchDirectoryTest::SetUp();
    query_.ChooseDictionary(1);
    query_.SetCountText("5");
  }

  void Search(ResultSink& sink) {
    SearchByLetterCount(query_, work_, sink, prompt_);
    EXPECT_FALSE(work_.Dictionary.IsOpen());
  }

  QueryState query_;
  SearchWork work_;
  testing::RecordingPrompt prompt_;
};

// Between two searches.

struct Change {
  const char* name;
  std::function<void()> apply;
  Lines second;  // what the second search appends
};

// Test lists show the case by its name.
void PrintTo(const Change& value, std::ostream* out) { *out << value.name; }

class ChangedBetweenSearches : public ChangingDictionary,
                               public ::testing::WithParamInterface<Change> {};

constexpr std::string_view Original = "ALPHA one\r\nBRAVO two\r\nDELTA three\r\n";

TEST_P(ChangedBetweenSearches, TheSecondSearchSeesTheFileAsItIsNow) {
  WriteBytes("dic1.txt", Original);
  testing::RecordingSink sink;
  Search(sink);
  GetParam().apply();
  Search(sink);
  Lines expected{"ALPHA one", "BRAVO two", "DELTA three"};
  expected.insert(expected.end(), GetParam().second.begin(), GetParam().second.end());
  EXPECT_EQ(sink.lines, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedBetweenSearches,
    ::testing::Values(
        Change{"TruncatedToNothing", [] { std::filesystem::resize_file("dic1.txt", 0); }, {}},
        // The cut falls in the third line: what is left of it is a line.
        Change{"TruncatedMidLine",
               [] { std::filesystem::resize_file("dic1.txt", Original.find("three") + 2); },
               {"ALPHA one", "BRAVO two", "DELTA th"}},
        Change{"ReplacedByRename",
               [] {
                 WriteBytes("new.txt", "OMEGA last\r\n");
                 std::filesystem::rename("new.txt", "dic1.txt");
               },
               {"OMEGA last"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChangingDictionary, DeletedBetweenSearchesIsFileNotFoundAndKeepsTheResults) {
  WriteBytes("dic1.txt", Original);
  testing::RecordingSink sink;
  Search(sink);
  std::filesystem::remove("dic1.txt");
  EXPECT_IO_ERROR(Search(sink), 2, "File not found");
  EXPECT_EQ(sink.lines.size(), 3u);
  WriteBytes("dic1.txt", "OMEGA last\r\n");
  Search(sink);
  EXPECT_EQ(sink.lines.back(), "OMEGA last");
}

// During a search, read from start to end or in parts side by side (the
// sink then runs while later parts are being read). The file is larger
// than the reader's buffer and than the parts in flight, so most of it is
// read after the change. Every line carries its number.

constexpr int LineCount = 20000;
constexpr std::size_t LineLength = 16;  // "ABCDE 000123 OLD" and the line end

std::string NumberedFile(std::string_view marker) {
  std::string file;
  char line[32];
  for (int i = 0; i < LineCount; ++i) {
    std::snprintf(line, sizeof line, "ABCDE %06d %.3s\r\n", i, marker.data());
    file += line;
  }
  static_assert(LineCount * (LineLength + 2) > 4 * DictionaryReader::BufferSize);
  return file;
}

struct Reading {
  const char* name;
  PartPlan parts;
};

void PrintTo(const Reading& value, std::ostream* out) { *out << value.name; }

class ChangedDuringTheSearch : public ChangingDictionary,
                               public ::testing::WithParamInterface<Reading> {
 protected:
  void SetUp() override {
    ChangingDictionary::SetUp();
    work_.Settings.Parts = GetParam().parts;
  }
};

INSTANTIATE_TEST_SUITE_P(Readings, ChangedDuringTheSearch,
                         ::testing::Values(Reading{"FromStartToEnd", PartPlan{0, 0, 1}},
                                           Reading{"InParts", PartPlan{4096, 0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Changes the file the first time a line is appended.
class ChangingSink : public testing::RecordingSink {
 public:
  explicit ChangingSink(std::function<void()> change) : change_(std::move(change)) {}
  bool AppendLine(std::string_view text) override {
    RecordingSink::AppendLine(text);
    if (change_) std::exchange(change_, nullptr)();
    return true;
  }

 private:
  std::function<void()> change_;
};

TEST_P(ChangedDuringTheSearch, DeletedOrReplacedDuringTheSearchIsReadToItsEnd) {
  const std::string old = NumberedFile("OLD");
  const std::function<void()> changes[] = {
      [] { std::filesystem::remove("dic1.txt"); },
      [] {
        WriteBytes("new.txt", "OMEGA last\r\n");
        std::filesystem::rename("new.txt", "dic1.txt");
      },
  };
  for (const auto& change : changes) {
    WriteBytes("dic1.txt", old);
    ChangingSink sink(change);
    Search(sink);
    ASSERT_EQ(sink.lines.size(), static_cast<std::size_t>(LineCount));
    EXPECT_EQ(sink.lines.front(), "ABCDE 000000 OLD");
    EXPECT_EQ(sink.lines.back(), "ABCDE 019999 OLD");
  }
}

TEST_P(ChangedDuringTheSearch, TruncatedDuringTheSearchEndsItEarly) {
  WriteBytes("dic1.txt", NumberedFile("OLD"));
  ChangingSink sink([] { std::filesystem::resize_file("dic1.txt", 0); });
  Search(sink);
  // What the reader had fetched before the cut, and nothing else; the last
  // line may be cut where the fetched part ended.
  ASSERT_GT(sink.lines.size(), 0u);
  ASSERT_LT(sink.lines.size(), static_cast<std::size_t>(LineCount));
  char expected[32];
  for (std::size_t i = 0; i < sink.lines.size(); ++i) {
    std::snprintf(expected, sizeof expected, "ABCDE %06zu OLD", i);
    if (i + 1 < sink.lines.size()) {
      ASSERT_EQ(sink.lines[i], expected);
    } else {
      ASSERT_EQ(std::string_view(expected).substr(0, sink.lines[i].size()), sink.lines[i]);
    }
  }
  Search(sink);  // and the next search finds the empty file
}

TEST_P(ChangedDuringTheSearch, OverwrittenInPlaceDuringTheSearchYieldsOnlyItsBytes) {
  const std::string old = NumberedFile("OLD");
  const std::string now = NumberedFile("NEW");
  WriteBytes("dic1.txt", old);
  ChangingSink sink([&now] {
    const int fd = open("dic1.txt", O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(pwrite(fd, now.data(), now.size(), 0), static_cast<ssize_t>(now.size()));
    close(fd);
  });
  Search(sink);
  // The two versions have their line ends at the same places, so every line
  // is there, each byte taken from one version or the other.
  ASSERT_EQ(sink.lines.size(), static_cast<std::size_t>(LineCount));
  for (std::size_t i = 0; i < sink.lines.size(); ++i) {
    const std::string& line = sink.lines[i];
    ASSERT_EQ(line.size(), LineLength) << i;
    const std::size_t at = i * (LineLength + 2);
    for (std::size_t k = 0; k < LineLength; ++k) {
      ASSERT_TRUE(line[k] == old[at + k] || line[k] == now[at + k]) << i << ": " << line;
    }
  }
  EXPECT_EQ(sink.lines.back(), "ABCDE 019999 NEW");
}

}  // namespace
}  // namespace lotviza
