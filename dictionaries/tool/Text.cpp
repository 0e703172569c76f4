// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Text.h"

#include <array>

#include "cp1251/CodePage1251.h"

namespace lotviza::dictgen {

namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t CapitalA = U'А';      // U+0410
constexpr char32_t SmallYa = U'я';       // U+044F
// Ё and ё lie outside the unbroken run from А to я, so each range test and case change below
// handles them separately.
constexpr char32_t CapitalYo = U'Ё';     // U+0401
constexpr char32_t SmallYo = U'ё';       // U+0451
constexpr char32_t CaseDistance = 0x20;  // а - А

}  // namespace

// The lead byte gives the length and the first bits, and each following byte adds six more: D0 96
// gives 0x10, then 0x10 * 64 + 0x16 = U+0416, Ж. After a malformed sequence decoding resumes one
// byte further on, not past the whole sequence, so a valid character right behind is kept and one
// fault can give several U+FFFD.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      length = 1;
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      code = lead & 0x07;
    } else {
      // A continuation byte without a lead, or a byte from F8 up, which starts no sequence.
      result.push_back(Replacement);
      ++i;
      continue;
    }
    // A sequence cut off by the end of the text is caught before the loop could read past it.
    bool wellFormed = i + length <= text.size();
    for (int k = 1; wellFormed && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        wellFormed = false;
      } else {
        code = (code << 6) | (next & 0x3F);
      }
    }
    // Overlong forms, surrogates and values above U+10FFFF are malformed too.
    static constexpr std::array<char32_t, 5> Smallest{0, 0, 0x80, 0x800, 0x10000};
    if (wellFormed &&
        (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))) {
      wellFormed = false;
    }
    if (!wellFormed) {
      result.push_back(Replacement);
      ++i;
      continue;
    }
    result.push_back(code);
    i += length;
  }
  return result;
}

// The reverse of DecodeUtf8 for valid code points: U+0416 is split into 0x10 and 0x16 and gives D0
// 96.
std::string EncodeUtf8(std::u32string_view text) {
  std::string result;
  for (const char32_t c : text) {
    if (c < 0x80) {
      result.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      result.push_back(static_cast<char>(0xC0 | (c >> 6)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      result.push_back(static_cast<char>(0xE0 | (c >> 12)));
      result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      result.push_back(static_cast<char>(0xF0 | (c >> 18)));
      result.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      result.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return result;
}

bool IsRussianLetter(char32_t c) {
  return (c >= CapitalA && c <= SmallYa) || c == CapitalYo || c == SmallYo;
}

bool IsRussianCapital(char32_t c) {
  return (c >= CapitalA && c < CapitalA + CaseDistance) || c == CapitalYo;
}

char32_t ToLowerRussian(char32_t c) {
  // The 32 capitals are followed directly by their small letters, so one distance serves them all;
  // Ё and ё are 0x50 apart.
  if (c >= CapitalA && c < CapitalA + CaseDistance) return c + CaseDistance;
  if (c == CapitalYo) return SmallYo;
  return c;
}

char32_t ToUpperRussian(char32_t c) {
  if (c >= CapitalA + CaseDistance && c <= SmallYa) return c - CaseDistance;
  if (c == SmallYo) return CapitalYo;
  return c;
}

std::u32string ToLowerRussian(std::u32string_view text) {
  std::u32string result(text);
  for (char32_t& c : result) c = ToLowerRussian(c);
  return result;
}

std::optional<unsigned char> Cp1251Byte(char32_t c) {
  // A no-break space is an ordinary space in a dictionary line; the C1
  // controls are no characters of a dictionary.
  if (c == U'\u00A0') return ' ';
  // The range also takes in the delete character, 0x7F.
  if (c >= 0x7F && c < 0xA0) return std::nullopt;
  return cp1251::ByteOf(c);
}

std::string EncodeExplanation(std::u32string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char32_t c : text) {
    // A character below 0x20 keeps this space, so a line end still separates two words.
    unsigned char byte = ' ';
    if (c >= 0x20) {
      const auto mapped = Cp1251Byte(c);
      // A dropped character leaves no space behind: a combining stress mark vanishes without
      // splitting its word.
      if (!mapped) continue;
      byte = *mapped;
    }
    // Tested on the mapped byte, so that no-break spaces and control characters join a run of
    // ordinary ones. At most one space can remain at the end.
    if (byte == ' ' && (result.empty() || result.back() == ' ')) continue;
    result.push_back(static_cast<char>(byte));
  }
  while (!result.empty() && result.back() == ' ') result.pop_back();
  return result;
}

std::optional<std::string> MakeHeadword(std::u32string_view word) {
  if (word.empty()) return std::nullopt;
  std::string result;
  result.reserve(word.size());
  for (char32_t c : word) {
    if (!IsRussianLetter(c)) return std::nullopt;
    c = ToUpperRussian(c);
    // Done after the change to capitals, so one test covers both cases: ёж becomes ЕЖ, the bytes
    // C5 C6.
    if (c == CapitalYo) c = U'Е';
    // Only the capitals А to Я get here, and each has a byte in Windows-1251, so the optional is
    // never empty.
    result.push_back(static_cast<char>(*Cp1251Byte(c)));
  }
  return result;
}

// The caller starts the count at 0 and passes the same variable for the whole source; the
// byte-order mark is recognised by the count being 1. At the end the count stays at the last line
// read.
bool ReadSourceLine(std::istream& in, std::string& line, std::size_t& lineNumber) {
  if (!std::getline(in, line)) return false;
  ++lineNumber;
  // getline removes only the LF, so the CR of a CR LF is still there.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
  return true;
}

std::u32string_view TrimSpaces(std::u32string_view text) {
  while (!text.empty() && (text.front() == U' ' || text.front() == U'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == U' ' || text.back() == U'\t')) text.remove_suffix(1);
  // A view into the caller's text, not a copy; it is empty when the text holds nothing but blanks.
  return text;
}

}  // namespace lotviza::dictgen
