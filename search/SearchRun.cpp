// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/SearchRun.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "search/Errors.h"
#include "search/Messages.h"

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

// How often each capital letter occurs in Russian text, in thousandths, by
// its Windows-1251 byte (А..Я, then Ё): the rarest letter of a pattern picks
// the candidate lines. Any other byte is taken as rare.
constexpr std::uint8_t LetterFrequency[33] = {80, 16, 45, 17,  30, 85, 9,  17, 74, 12, 35,
                                              44, 32, 67, 110, 28, 47, 55, 63, 26, 3,  10,
                                              5,  14, 7,  4,   1,  19, 17, 3,  6,  20, 1};

unsigned Frequency(char letter) {
  const auto byte = static_cast<unsigned char>(letter);
  if (byte >= 0xC0 && byte <= 0xDF) return LetterFrequency[byte - 0xC0];
  return byte == 0xA8 ? LetterFrequency[32] : 0;
}

// What a line must be to fit: a headword of letterCount characters with
// the given bytes at their places.
class LineTest {
 public:
  explicit LineTest(std::int32_t letterCount) : letterCount_(letterCount) {}

  /// A constrained position p (1..QueryState::SlotCount) within the count.
  void AddLetter(int position, char letter) {
    letters_[letterTotal_++] = Letter{static_cast<std::uint8_t>(position - 1), letter};
  }

  bool Fits(std::string_view headword) const {
    if (static_cast<std::int64_t>(headword.size()) != letterCount_) return false;
    for (std::size_t i = 0; i < letterTotal_; ++i) {
      if (headword[letters_[i].index] != letters_[i].byte) return false;
    }
    return true;
  }

  /// Fits for a line, without ExtractHeadword when the line shows its
  /// headword plainly: a first byte of 33 or above, no space among the
  /// first letterCount bytes, the last of them 33 or above and a space
  /// right after. Then the headword is exactly those bytes.
  bool LineFits(std::string_view line) const {
    if (letterCount_ >= 1 && letterCount_ < static_cast<std::int32_t>(MaxHeadwordLength)) {
      const auto count = static_cast<std::size_t>(letterCount_);
      if (line.size() > count && line[count] == ' ' && static_cast<unsigned char>(line[0]) >= 33 &&
          static_cast<unsigned char>(line[count - 1]) >= 33 &&
          std::find(line.begin(), line.begin() + count, ' ') == line.begin() + count) {
        return Fits(line.substr(0, count));
      }
    }
    return Fits(ExtractHeadword(line).View());
  }

  /// Headwords have 0 to MaxHeadwordLength characters.
  bool AnyLineCanFit() const {
    return letterCount_ >= 0 && letterCount_ <= static_cast<std::int32_t>(MaxHeadwordLength);
  }

  // For a line whose first byte is 33 or above the headword starts at the
  // line's start, so its letters are the line's bytes there, the rarest
  // first. Its last character (33 or above) is followed by a space or by
  // bytes below 33 that the trim drops, so byte letterCount of the line is
  // below 33. A count of MaxHeadwordLength stands for that many or more,
  // and count 0 for several shapes: they get no length condition.
  LineProbe Probe() const {
    std::array<Letter, QueryState::SlotCount> byRarity = letters_;
    std::stable_sort(
        byRarity.begin(), byRarity.begin() + letterTotal_,
        [](const Letter& a, const Letter& b) { return Frequency(a.byte) < Frequency(b.byte); });
    LineProbe probe;
    for (std::size_t i = 0; i < letterTotal_; ++i) {
      probe.AddLetter(byRarity[i].index, static_cast<std::uint8_t>(byRarity[i].byte));
    }
    if (letterCount_ >= 1 && letterCount_ < static_cast<std::int32_t>(MaxHeadwordLength))
      probe.Length = static_cast<std::uint8_t>(letterCount_);
    return probe;
  }

 private:
  struct Letter {
    std::uint8_t index;
    char byte;
  };

  std::int32_t letterCount_;
  std::array<Letter, QueryState::SlotCount> letters_{};
  std::size_t letterTotal_ = 0;
};

struct ScanContext {
  LineBuffer& Lines;
  ResultSink& Sink;
  const LineTest& Test;
  const char* Stop;
};

// The exact test on a candidate line where it lies; a fitting line is
// taken from the reader and handed over where it lies, as ReadLine would
// have taken it.
bool TestCandidate(void* opaque, const char* lineStart, const char* lineEnd) {
  ScanContext& context = *static_cast<ScanContext*>(opaque);
  if (lineEnd == nullptr) {
    lineEnd = static_cast<const char*>(
        std::memchr(lineStart, format::CarriageReturn, context.Stop - lineStart));
  }
  const std::string_view line(
      lineStart,
      std::min<std::size_t>(static_cast<std::size_t>(lineEnd - lineStart), MaxLineBytes));
  if (!context.Test.LineFits(line)) return true;

  const char* next = lineEnd + 1;
  if (*next == format::LineFeed) ++next;
  context.Lines.SkipTo(next);
  return context.Sink.AppendLine(line);
}

// Tests the lines of a line buffer from where it stands to the end of its
// data.
void SearchLines(LineBuffer& buffer, ScanPath path, const LineTest& test, ResultSink& sink) {
  const LineProbe probe = test.Probe();
  const bool anyLineCanFit = test.AnyLineCanFit();
  ScanContext context{buffer, sink, test, nullptr};
  LineText line;
  while (!buffer.AtEnd()) {
    // The lines lying whole in the buffer, looked at where they are.
    const WholeLines lines = buffer.BufferedWholeLines();
    if (!lines.Empty()) {
      const char* scanned = lines.Stop;
      if (anyLineCanFit) {
        context.Stop = lines.Stop;
        scanned = ScanLines(path, probe, lines.Begin, lines.Stop, TestCandidate, &context);
        if (scanned == nullptr) return;  // the sink asked to stop
      } else if (const void* endOfData =
                     std::memchr(lines.Begin, format::EndOfData, lines.Stop - lines.Begin)) {
        scanned = static_cast<const char*>(endOfData);
      }
      if (scanned != lines.Stop) {
        // A byte 26 ends the data there; the lines before it are looked at
        // again (none of them was handed over).
        buffer.EndDataAt(scanned);
        continue;
      }
      buffer.SkipTo(lines.Resume);
      continue;
    }
    // A line across the buffer's edge is read on and collected.
    buffer.ReadLine(line);
    if (test.LineFits(line.View()) && !sink.AppendLine(line.View())) return;
  }
}

// The run both searches share: a large file in parts side by side, any
// other from start to end.
void RunSearch(const QueryState& query, SearchWork& work, ResultSink& sink, const LineTest& test) {
  DictionaryReader& dictionary = work.Dictionary;
  dictionary.Open(Trim(query.DictionaryChoice.View()));
  // Whatever leaves early, the dictionary is closed first.
  struct CloseOnUnwind {
    DictionaryReader& dictionary;
    ~CloseOnUnwind() { dictionary.CloseQuietly(); }
  } closeOnUnwind{dictionary};

  const ScanPath path = work.Settings.Path;
  const PartSearch searchPart = [path, &test](LineBuffer& part, ResultSink& kept) {
    SearchLines(part, path, test, kept);
    return !part.EndOfDataMet();
  };
  const int fd = dictionary.FileDescriptor();
  if (fd < 0 || !SearchInParts(dictionary.SourceOfBytes(), fd, dictionary.FileSize(),
                               work.Settings.Parts, searchPart, sink)) {
    SearchLines(dictionary.Lines(), path, test, sink);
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

std::int32_t ResolveLetterCount(const QueryState& query, Prompt& prompt) {
  if (query.CountText.Empty()) {
    prompt.Show(Messages::EnterLetterCountFirst);
    return UnsetLetterCount;
  }
  const std::string_view text = Trim(query.CountText.View());
  const std::optional<std::int32_t> count = ParseLetterCount(text);
  if (!count) throw ConversionError(text);
  return *count;
}

void ResolveLetterCount(const QueryState& query, SearchWork& work, Prompt& prompt) {
  work.LetterCount = ResolveLetterCount(query, prompt);
}

LetterSlots FillWildcards(const QueryState& query, std::int32_t letterCount) {
  LetterSlots slots = query.LetterSlots;
  const int last = std::min<std::int32_t>(letterCount, QueryState::SlotCount);
  for (int position = 1; position <= last; ++position) {
    if (slots[position].Empty()) slots[position].Assign(AnyLetter);
  }
  return slots;
}

void SearchByLetterCount(const QueryState& query, SearchWork& work, ResultSink& sink,
                         Prompt& prompt) {
  ResolveLetterCount(query, work, prompt);
  SearchByLetterCount(query, work, sink);
}

void SearchByLetterCount(const QueryState& query, SearchWork& work, ResultSink& sink) {
  RunSearch(query, work, sink, LineTest(work.LetterCount));
}

void SearchByPattern(const QueryState& query, SearchWork& work, ResultSink& sink, Prompt& prompt) {
  ResolveLetterCount(query, work, prompt);
  SearchByPattern(query, work, sink);
}

void SearchByPattern(const QueryState& query, SearchWork& work, ResultSink& sink) {
  const LetterSlots slots = FillWildcards(query, work.LetterCount);
  // Only positions 1..10 have slots, so no later position can be constrained.
  const int last = std::min<std::int32_t>(work.LetterCount, QueryState::SlotCount);
  LineTest test(work.LetterCount);
  for (int position = 1; position <= last; ++position) {
    const LetterSlot& slot = slots[position];
    if (IsConstrained(slot)) test.AddLetter(position, slot.View()[0]);
  }
  RunSearch(query, work, sink, test);
}

}  // namespace lotviza
