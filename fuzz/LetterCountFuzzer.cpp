// Fuzz target: arbitrary count texts through ResolveLetterCount, compared
// with the accepted forms read literally.
//
// The input is the count box's text. It goes in twice: as the box hands it
// over (SetCountText trims and cuts it), and as CountText itself, cut to its
// capacity but not trimmed, which no box produces but the run must still
// resolve by its rules.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "Messages.h"
#include "QueryState.h"
#include "Reference.h"
#include "SearchRun.h"

namespace {

namespace reference = lotviza::reference;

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
