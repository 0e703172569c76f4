// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The plain model of the dictionary and count rules that the tests and the
// fuzz targets hold the search core against (nothing here needs
// GoogleTest).
//
// It follows the rules the slow, literal way: one byte at a time, one
// accepted form after another, with no buffers and no shortcuts, and uses
// nothing of the core but the format's constants (search/Format.h). Where
// the core and the model disagree, one of them is wrong.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "search/Format.h"

namespace lotviza::reference {

/// A message as what() hands it over: up to its first NUL byte (a count
/// text can hold one).
inline std::string AsCString(const std::string& message) { return message.c_str(); }

// The format's numbers and bytes, from the one header that states them.
inline constexpr std::size_t LineCapacity = format::MaxLineBytes;
inline constexpr std::size_t HeadwordCapacity = format::MaxHeadwordLength;
inline constexpr unsigned char CarriageReturn = format::CarriageReturn;
inline constexpr unsigned char LineFeed = format::LineFeed;
inline constexpr unsigned char EndOfData = format::EndOfData;

inline constexpr int SlotCount = 10;
/// Letter slots by position: slots[p] is position p (1..SlotCount).
using Slots = std::array<std::string, SlotCount + 1>;
/// One flag per position, as Slots.
using PositionFlags = std::array<bool, SlotCount + 2>;

inline bool IsBlank(char c) { return static_cast<unsigned char>(c) < 33; }

inline std::string Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

/// The text before the first space, trimmed, cut to HeadwordCapacity characters.
inline std::string Headword(std::string_view line) {
  std::size_t space = 0;  // position counted from 1; 0: no space
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ' ') {
      space = i + 1;
      break;
    }
  }
  std::string head = space <= 1 ? std::string() : std::string(line.substr(0, space - 1));
  head = Trim(head);
  if (head.size() > HeadwordCapacity) head.resize(HeadwordCapacity);
  return head;
}

/// A dictionary read one byte at a time. The data ends at the first byte
/// 26, at the physical end, or where the byte source fails (failAt); a
/// failure that is an error is reported once, by the check that met it.
class LineModel {
 public:
  LineModel(std::string_view bytes, std::size_t failAt, bool failureIsError)
      : bytes_(bytes), failAt_(failAt), failureIsError_(failureIsError) {}

  /// True at the end of the data; error tells whether this check fails.
  bool AtEnd(bool& error) {
    const bool atEnd = Peek() < 0;
    error = TakePending();
    return atEnd;
  }

  std::string ReadLine(bool& error) {
    std::string line;
    while (line.size() < LineCapacity) {
      const int c = Peek();
      if (c < 0 || c == CarriageReturn) break;
      line.push_back(static_cast<char>(c));
      ++position_;
    }
    for (;;) {
      const int c = Peek();
      if (c < 0) break;
      ++position_;
      if (c == CarriageReturn) {
        if (Peek() == LineFeed) ++position_;
        break;
      }
    }
    error = TakePending();
    return line;
  }

 private:
  // The next byte, or -1 when the data has ended.
  int Peek() {
    if (ended_) return -1;
    if (position_ == failAt_) {
      ended_ = true;
      pending_ = failureIsError_;
      return -1;
    }
    if (position_ >= bytes_.size() || static_cast<unsigned char>(bytes_[position_]) == EndOfData) {
      ended_ = true;
      return -1;
    }
    return static_cast<unsigned char>(bytes_[position_]);
  }

  bool TakePending() {
    const bool was = pending_;
    pending_ = false;
    return was;
  }

  std::string_view bytes_;
  std::size_t failAt_;
  bool failureIsError_;
  std::size_t position_ = 0;
  bool ended_ = false;
  bool pending_ = false;
};

inline bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

inline bool IsHexDigit(char c) {
  return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

/// The accepted count forms, each tried as written: an optional sign and
/// decimal digits within 32 bits; or "$", "x", "X", "0x", "0X" and at most
/// 8 hexadecimal digits after any leading zeros, read as two's complement.
inline std::optional<std::int32_t> LetterCount(std::string_view text) {
  std::string_view digits = text;
  if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) digits.remove_prefix(1);
  bool allDecimal = !digits.empty();
  for (char c : digits) allDecimal = allDecimal && IsDecimalDigit(c);
  if (allDecimal) {
    // from_chars takes a minus sign but no plus sign.
    const std::string_view number = text[0] == '+' ? text.substr(1) : text;
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;
    return value;
  }

  for (std::string_view prefix : {"$", "x", "X", "0x", "0X"}) {
    if (text.substr(0, prefix.size()) != prefix) continue;
    std::string_view hex = text.substr(prefix.size());
    bool allHex = !hex.empty();
    for (char c : hex) allHex = allHex && IsHexDigit(c);
    if (!allHex) continue;
    while (!hex.empty() && hex[0] == '0') hex.remove_prefix(1);
    if (hex.size() > 8) continue;
    std::uint32_t value = 0;
    if (!hex.empty()) {
      const auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
      if (error != std::errc() || end != hex.data() + hex.size()) std::abort();
    }
    return static_cast<std::int32_t>(value);
  }
  return std::nullopt;
}

/// A letter slot as the pattern test sees it.
inline bool IsConstrained(std::string_view slot) { return slot.size() == 1 && slot != "-"; }

/// The pattern test as the steps go: every flag false, then one flag per
/// constrained position up to the count, then the length and all flags.
/// slots[p] is position p (1..10); flags[p] receives the flag of position p.
inline bool PatternMatches(const Slots& slots, std::int32_t letterCount, std::string_view headword,
                           PositionFlags& flags) {
  flags.fill(false);
  // Positions past the slots are free, so stopping one past the last slot
  // looks at every position that could be constrained.
  const std::int32_t last = letterCount < SlotCount + 1 ? letterCount : SlotCount + 1;
  for (std::int32_t p = 1; p <= last; ++p) {
    if (p <= SlotCount && IsConstrained(slots[p])) {
      flags[p] = static_cast<std::size_t>(p) <= headword.size() && headword[p - 1] == slots[p][0];
    }
  }
  bool matches = static_cast<std::int64_t>(headword.size()) == letterCount;
  for (std::int32_t p = 1; p <= last; ++p) {
    if (p <= SlotCount && IsConstrained(slots[p])) matches = matches && flags[p];
  }
  return matches;
}

/// The lines of a whole file, each cut to LineCapacity characters: the
/// data ends at byte 26; a carriage return, with a line feed right after
/// it, ends a line.
inline std::vector<std::string> SplitLines(std::string_view file) {
  file = file.substr(0, file.find(static_cast<char>(EndOfData)));
  std::vector<std::string> lines;
  while (!file.empty()) {
    const std::size_t end = file.find('\r');
    lines.emplace_back(file.substr(0, end).substr(0, LineCapacity));
    if (end == std::string_view::npos) break;
    file.remove_prefix(end + 1);
    if (!file.empty() && file[0] == LineFeed) file.remove_prefix(1);
  }
  return lines;
}

/// The lines a search appends over a whole file that reads without
/// failing: headwords of letterCount characters, with the letters of the
/// slots given (for the pattern search) at their positions.
inline std::vector<std::string> FittingLines(std::string_view file, std::int32_t letterCount,
                                             const Slots* slots) {
  std::vector<std::string> fitting;
  for (const std::string& line : SplitLines(file)) {
    const std::string headword = Headword(line);
    PositionFlags flags{};
    const bool fits = slots ? PatternMatches(*slots, letterCount, headword, flags)
                            : static_cast<std::int64_t>(headword.size()) == letterCount;
    if (fits) fitting.push_back(line);
  }
  return fitting;
}

}  // namespace lotviza::reference
