// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Fuzz target: arbitrary count texts through ResolveLetterCount, compared
// with the accepted forms read literally.
//
// The input is the count box's text. It goes in twice: as the box hands it
// over (SetCountText trims and cuts it), and as CountText itself, cut to its
// capacity but not trimmed, which no box produces but the run must still
// resolve by its rules.
//
// Every count that resolves then runs both searches over a fixed dictionary
// of every headword shape, through every scan path: the count decides the
// scan's length condition, and no count may let a fitting line slip past
// it or an unfitting one through.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "Recording.h"
#include "search/Errors.h"
#include "search/LineScan.h"
#include "search/Messages.h"
#include "search/QueryState.h"
#include "search/SearchRun.h"

namespace {

namespace reference = lotviza::reference;

// Headwords of 0 to 14 characters in every shape the trim and the cut make:
// plain, a tab before the space, a leading tab or space, control bytes
// inside, no space at all, a space only past the 250th character.
std::string MakeDictionary() {
  std::string file;
  const std::string letters = "ABCDEFGHIJKLMN";
  for (std::size_t length = 0; length <= letters.size(); ++length) {
    const std::string word = letters.substr(0, length);
    for (const std::string& line :
         {word + " x", word + "\t x", "\t" + word + " y", " " + word + " z", word + "\t\x01\x1F x",
          word.substr(0, length / 2) + "\t" + word.substr(length / 2) + " w", word,
          word + std::string(250, 'q') + " late space"}) {
      file += line + "\r\n";
    }
  }
  return file + "\r\r\nAC\x1A";
}

void CheckSearches(std::int32_t count) {
  static const std::string file = MakeDictionary();
  reference::Slots slots;
  // One character each, assigned as such: g++ 12 at -O3 takes a literal's
  // copy into a short string for an overlapping one (-Wrestrict, a false
  // alarm it is known for).
  slots[1].assign(1, 'A');
  slots[3].assign(1, 'C');
  std::vector<std::string> byCount;
  std::vector<std::string> byPattern;
  reference::LineModel model(file, lotviza::fuzz::NeverFails, true);
  for (bool error = false; !model.AtEnd(error);) {
    const std::string line = model.ReadLine(error);
    const std::string headword = reference::Headword(line);
    reference::PositionFlags flags{};
    if (static_cast<std::int64_t>(headword.size()) == count) byCount.push_back(line);
    if (reference::PatternMatches(slots, count, headword, flags)) byPattern.push_back(line);
  }

  const std::string countText = std::to_string(count);
  for (const lotviza::ScanPath path : {lotviza::ScanPath::Scalar, lotviza::ScanPath::Sse2,
                                       lotviza::ScanPath::Avx2, lotviza::ScanPath::Neon}) {
    if (!lotviza::ScanPathAvailable(path)) continue;
    lotviza::fuzz::MemorySource source(file);
    lotviza::SearchWork work(source);
    work.Settings.Path = path;
    lotviza::QueryState query;
    query.ChooseDictionary(1);
    query.CountText.Assign(countText);
    lotviza::testing::RecordingSink counted;
    lotviza::testing::RecordingPrompt prompt;
    lotviza::SearchByLetterCount(query, work, counted, prompt);
    FUZZ_CHECK(counted.lines == byCount);

    source.Restart();
    query.LetterSlots[1].Assign("A");
    query.LetterSlots[3].Assign("C");
    lotviza::testing::RecordingSink matched;
    lotviza::SearchByPattern(query, work, matched, prompt);
    FUZZ_CHECK(matched.lines == byPattern);
  }
}

class CountingPrompt : public lotviza::Prompt {
 public:
  void Show(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

constexpr std::int32_t Untouched = 0x5EED;

void CheckResolve(const lotviza::QueryState& query) {
  lotviza::SearchWork work;
  work.LetterCount = Untouched;
  CountingPrompt prompt;
  std::optional<std::string> failure;
  try {
    lotviza::ResolveLetterCount(query, work, prompt);
  } catch (const lotviza::ConversionError& error) {
    failure = error.what();
  }

  const std::string_view countText = query.CountText.View();
  if (countText.empty()) {
    FUZZ_CHECK(!failure);
    FUZZ_CHECK(prompt.shown.size() == 1 &&
               prompt.shown[0] == lotviza::Messages::EnterLetterCountFirst);
    FUZZ_CHECK(work.LetterCount == lotviza::UnsetLetterCount);
    return;
  }
  FUZZ_CHECK(prompt.shown.empty());
  const std::string trimmed = reference::Trim(countText);
  const std::optional<std::int32_t> expected = reference::LetterCount(trimmed);
  if (expected) {
    FUZZ_CHECK(!failure);
    FUZZ_CHECK(work.LetterCount == *expected);
    FUZZ_CHECK(lotviza::ParseLetterCount(trimmed) == expected);
    CheckSearches(*expected);
  } else {
    FUZZ_CHECK(failure == reference::AsCString("'" + trimmed + "' is not a valid integer value"));
    FUZZ_CHECK(work.LetterCount == Untouched);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  lotviza::QueryState typed;
  typed.SetCountText(text);
  std::string expectedText = reference::Trim(text);
  if (expectedText.size() > 11) expectedText.resize(11);
  FUZZ_CHECK(typed.CountText.View() == expectedText);
  CheckResolve(typed);

  lotviza::QueryState raw;
  raw.CountText.Assign(text);
  CheckResolve(raw);

  // The parser takes texts of any length, not only those of the box.
  FUZZ_CHECK(lotviza::ParseLetterCount(text) == reference::LetterCount(text));
  return 0;
}
