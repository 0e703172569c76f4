// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Fuzz target: whole search runs, an arbitrary query over an arbitrary
// dictionary, two runs in a row on the same working values.
//
// Every run is held to these rules: each appended line is a line of the
// file (cut to 250 characters), the lines come in file order, and each fits
// the query by the reference test; no other line fits. A run that fails
// reports the failure the query or the file calls for, keeps the lines
// appended before it, and leaves the dictionary closed. The pattern run's
// marking of empty slots is checked against the query as well.
//
// Input: a 28-byte header, then the file.
//   0      bit 0 the first run is the pattern search (else by letter
//          count), bit 1 the same for the second; bits 2..4 the dictionary
//          choice (see Choose); bit 5 the count comes through SetCountText
//          (else it is stored as it is); bits 6..7 the scan path (see
//          PathFromBits)
//   1      bits 0..6 the size of every read, 0 meaning as much as asked;
//          bit 7 the file is searched in parts of that size plus one,
//          on three threads
//   2..3   the empty slots, bit p-1 for position p (1..10)
//   4..13  the characters of slots 1..10 that are not empty
//   14     length of the count text, taken modulo 12
//   15..25 the count text
//   26..27 position in the file where reading fails, little-endian;
//          0xFFFF never
#include <errno.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "Recording.h"
#include "search/DictionaryReader.h"
#include "search/Errors.h"
#include "search/Messages.h"
#include "search/QueryState.h"
#include "search/SearchRun.h"

namespace {

using namespace lotviza;
using testing::RecordingPrompt;
using testing::RecordingSink;

constexpr std::size_t HeaderSize = 28;

// dic1.txt and dic2.txt are served (their bytes come from the input), dic3.txt
// is not, and the empty choice reads standard input, which is /dev/null.
void Choose(QueryState& query, int choice) {
  switch (choice) {
    case 0:
      break;
    case 1:
    case 2:
    case 3:
      query.ChooseDictionary(choice);
      break;
    case 4:
      query.DictionaryChoice.Assign(" dic1.txt ");
      break;
    case 5:
      query.DictionaryChoice.Assign("\tdic2.txt");
      break;
    case 6:
      query.DictionaryChoice.Assign("  dic3.txt");
      break;
    default:
      query.DictionaryChoice.Assign("dic1.txt\x01\x02\x1F");
      break;
  }
}

bool Fits(bool pattern, const reference::Slots& slots, std::int32_t count, std::string_view line) {
  const std::string headword = reference::Headword(line);
  reference::PositionFlags flags{};
  return pattern ? reference::PatternMatches(slots, count, headword, flags)
                 : static_cast<std::int64_t>(headword.size()) == count;
}

struct Outcome {
  std::vector<std::string> lines;
  std::vector<std::string> prompts;
  enum class Failure { None, Conversion, Io } failure = Failure::None;
  int ioCode = 0;
  std::string message;
};

// What the run must do, worked out step by step from the query and the file.
Outcome Expect(bool pattern, reference::Slots& slots, std::string_view countText,
               std::string_view choice, std::int32_t& letterCount, std::string_view file,
               std::size_t failAt) {
  Outcome outcome;
  if (countText.empty()) {
    outcome.prompts.emplace_back(Messages::EnterLetterCountFirst);
    letterCount = UnsetLetterCount;
  } else {
    const std::string trimmed = reference::Trim(countText);
    const std::optional<std::int32_t> count = reference::LetterCount(trimmed);
    if (!count) {
      outcome.failure = Outcome::Failure::Conversion;
      outcome.message = "'" + trimmed + "' is not a valid integer value";
      return outcome;
    }
    letterCount = *count;
  }
  if (pattern) {
    for (std::int32_t p = 1; p <= letterCount && p <= 10; ++p) {
      // Assigned as one character: g++ 12 at -O3 warns wrongly of an
      // overlapping copy for the literal (-Wrestrict).
      if (slots[p].empty()) slots[p].assign(1, '-');
    }
  }

  std::string name = reference::Trim(choice);
  if (name.size() > 11) name.resize(11);
  if (name == "dic3.txt" || name.empty()) {
    outcome.failure = Outcome::Failure::Io;
    const IoCode code = name.empty() ? IoCode::InvalidHandle : IoCode::FileNotFound;
    outcome.ioCode = static_cast<int>(code);
    outcome.message = IoError::MessageFor(code);
    return outcome;
  }
  FUZZ_CHECK(name == "dic1.txt" || name == "dic2.txt");

  reference::LineModel model(file, failAt, true);
  for (;;) {
    bool error = false;
    const bool atEnd = model.AtEnd(error);
    if (!error && !atEnd) {
      const std::string line = model.ReadLine(error);
      if (!error && Fits(pattern, slots, letterCount, line)) outcome.lines.push_back(line);
    }
    if (error) {
      outcome.failure = Outcome::Failure::Io;
      outcome.ioCode = EIO;
      outcome.message = "I/O error " + std::to_string(EIO);
    }
    if (error || atEnd) break;
  }
  return outcome;
}

void CheckRun(bool pattern, QueryState& query, SearchWork& work, fuzz::MemorySource& source,
              std::string_view file, std::size_t failAt) {
  reference::Slots slots;
  for (int p = 1; p <= 10; ++p) slots[p] = std::string(query.LetterSlots[p].View());
  const reference::Slots entered = slots;
  std::int32_t expectedCount = work.LetterCount;
  const Outcome expected = Expect(pattern, slots, query.CountText.View(),
                                  query.DictionaryChoice.View(), expectedCount, file, failAt);

  source.Restart();
  RecordingSink sink;
  RecordingPrompt prompt;
  Outcome actual;
  try {
    if (pattern) {
      SearchByPattern(query, work, sink, prompt);
    } else {
      SearchByLetterCount(query, work, sink, prompt);
    }
  } catch (const ConversionError& error) {
    actual.failure = Outcome::Failure::Conversion;
    actual.message = error.what();
  } catch (const IoError& error) {
    actual.failure = Outcome::Failure::Io;
    actual.ioCode = error.Code();
    actual.message = error.what();
  }

  // The rules first, from the file alone, then the exact expectation.
  const std::vector<std::string> fileLines = reference::SplitLines(file);
  std::size_t next = 0;
  for (const std::string& line : sink.lines) {
    while (next < fileLines.size() && fileLines[next] != line) {
      ++next;
    }
    FUZZ_CHECK(next < fileLines.size());  // a line of the file, in file order
    ++next;
    FUZZ_CHECK(Fits(pattern, slots, expectedCount, line));
  }
  FUZZ_CHECK(sink.lines == expected.lines);
  FUZZ_CHECK(prompt.shown == expected.prompts);
  FUZZ_CHECK(actual.failure == expected.failure);
  FUZZ_CHECK(actual.ioCode == expected.ioCode);
  FUZZ_CHECK(actual.message == reference::AsCString(expected.message));
  FUZZ_CHECK(work.LetterCount == expectedCount);
  // The search reads the query and leaves it as it was.
  for (int p = 1; p <= 10; ++p) FUZZ_CHECK(query.LetterSlots[p].View() == entered[p]);
  FUZZ_CHECK(!work.Dictionary.IsOpen());
  FUZZ_CHECK(source.readsAfterEnd == 0);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Standard input as a program started from the desktop has it.
  FUZZ_CHECK(std::freopen("/dev/null", "r", stdin) != nullptr);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < HeaderSize) return -1;
  const std::string_view header(reinterpret_cast<const char*>(data), HeaderSize);
  const std::string_view file(reinterpret_cast<const char*>(data) + HeaderSize, size - HeaderSize);
  const unsigned flags = data[0];
  const unsigned failField = data[26] | data[27] << 8;
  const std::size_t failAt = failField == 0xFFFF ? fuzz::NeverFails : failField;

  fuzz::MemorySource source;
  source.bytes = file;
  source.names = {"dic1.txt", "dic2.txt"};
  source.failAt = failAt;
  source.failErrno = EIO;
  source.interrupt = false;
  source.readSizes.fill(data[1] & 0x7F);

  QueryState query;
  const unsigned emptySlots = data[2] | data[3] << 8;
  for (int p = 1; p <= 10; ++p) {
    if ((emptySlots >> (p - 1) & 1) == 0) query.LetterSlots[p].Assign(header.substr(3 + p, 1));
  }
  const std::string_view countText = header.substr(15, data[14] % 12);
  if (flags & 32) {
    query.SetCountText(countText);
  } else {
    query.CountText.Assign(countText);
  }
  Choose(query, flags >> 2 & 7);

  SearchWork work(source);
  work.Settings.Path = fuzz::PathFromBits(flags >> 6);
  if (data[1] & 0x80) work.Settings.Parts = PartPlan{(data[1] & 0x7Fu) + 1, 0, 3};
  CheckRun((flags & 1) != 0, query, work, source, file, failAt);
  CheckRun((flags & 2) != 0, query, work, source, file, failAt);
  return 0;
}
