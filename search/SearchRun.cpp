#include "SearchRun.h"

#include <algorithm>
#include <cstdint>

#include "Errors.h"
#include "Messages.h"

namespace lotviza {

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  int significant = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    if (value != 0 || digit != 0) ++significant;
    if (significant > 8) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  // Eight digits fill all 32 bits, which read as two's complement.
  return static_cast<std::int32_t>(value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  const std::int64_t limit = negative ? std::int64_t{INT32_MAX} + 1 : INT32_MAX;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

bool IsConstrained(const LetterSlot& slot) { return slot.Size() == 1 && slot.View() != AnyLetter; }

// The run both searches share; test decides LineMatches for the current line.
template <typename LineTest>
void RunSearch(const QueryState& query, SearchWork& work, ResultSink& sink, LineTest test) {
  work.DictionaryName.Assign(Trim(query.DictionaryChoice.View()));
  DictionaryReader& dictionary = work.Dictionary;
  dictionary.Open(work.DictionaryName.View());
  // Whatever leaves the loop early, the dictionary is closed first.
  struct CloseOnUnwind {
    DictionaryReader& dictionary;
    ~CloseOnUnwind() { dictionary.CloseQuietly(); }
  } closeOnUnwind{dictionary};

  while (!dictionary.AtEnd()) {
    dictionary.ReadLine(work.LineBuffer);
    work.Headword = ExtractHeadword(work.LineBuffer.View());
    work.HeadwordLength = static_cast<int>(work.Headword.Size());
    work.LineMatches = test(work);
    if (work.LineMatches) sink.AppendLine(work.LineBuffer.View());
  }
  dictionary.Close();
}

}  // namespace

std::optional<std::int32_t> ParseLetterCount(std::string_view text) {
  if (!text.empty() && (text.front() == '$' || text.front() == 'x' || text.front() == 'X')) {
    return ParseHex(text.substr(1));
  }
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    return ParseHex(text.substr(2));
  }
  return ParseDecimal(text);
}

void ResolveLetterCount(const QueryState& query, SearchWork& work, Prompt& prompt) {
  if (query.CountText.Empty()) {
    prompt.Show(Messages::EnterLetterCountFirst);
    work.LetterCount = UnsetLetterCount;
    return;
  }
  const std::string_view text = Trim(query.CountText.View());
  const std::optional<std::int32_t> count = ParseLetterCount(text);
  if (!count) throw ConversionError(text);
  work.LetterCount = *count;
}

void FillWildcards(QueryState& query, const SearchWork& work) {
  const int last = std::min<std::int32_t>(work.LetterCount, QueryState::SlotCount);
  for (int position = 1; position <= last; ++position) {
    LetterSlot& slot = query.LetterSlots[position];
    if (slot.Empty()) slot.Assign(AnyLetter);
  }
}

void SearchByLetterCount(const QueryState& query, SearchWork& work, ResultSink& sink,
                         Prompt& prompt) {
  ResolveLetterCount(query, work, prompt);
  RunSearch(query, work, sink,
            [](const SearchWork& w) { return w.HeadwordLength == w.LetterCount; });
}

void SearchByPattern(QueryState& query, SearchWork& work, ResultSink& sink, Prompt& prompt) {
  ResolveLetterCount(query, work, prompt);
  FillWildcards(query, work);

  // Only positions 1..10 have slots, so no later position can be constrained.
  const int last = std::min<std::int32_t>(work.LetterCount, QueryState::SlotCount);
  RunSearch(query, work, sink, [&query, last](SearchWork& w) {
    w.PositionFlags.fill(false);
    const std::string_view headword = w.Headword.View();
    bool matches = w.HeadwordLength == w.LetterCount;
    for (int position = 1; position <= last; ++position) {
      const LetterSlot& slot = query.LetterSlots[position];
      if (!IsConstrained(slot)) continue;
      w.PositionFlags[position] = static_cast<std::size_t>(position) <= headword.size() &&
                                  headword[position - 1] == slot.View()[0];
      matches = matches && w.PositionFlags[position];
    }
    return matches;
  });
}

}  // namespace lotviza
