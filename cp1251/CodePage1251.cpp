// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "cp1251/CodePage1251.h"

#include <array>
#include <cstddef>

namespace lotviza::cp1251 {

namespace {

// Bytes 0x80..0xBF.
constexpr std::array<char16_t, 64> UpperBytes80ToBF = {
    u'\u0402', u'\u0403', u'\u201A', u'\u0453', u'\u201E', u'\u2026', u'\u2020', u'\u2021',
    u'\u20AC', u'\u2030', u'\u0409', u'\u2039', u'\u040A', u'\u040C', u'\u040B', u'\u040F',
    u'\u0452', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u2022', u'\u2013', u'\u2014',
    u'\u0098', u'\u2122', u'\u0459', u'\u203A', u'\u045A', u'\u045C', u'\u045B', u'\u045F',
    u'\u00A0', u'\u040E', u'\u045E', u'\u0408', u'\u00A4', u'\u0490', u'\u00A6', u'\u00A7',
    u'\u0401', u'\u00A9', u'\u0404', u'\u00AB', u'\u00AC', u'\u00AD', u'\u00AE', u'\u0407',
    u'\u00B0', u'\u00B1', u'\u0406', u'\u0456', u'\u0491', u'\u00B5', u'\u00B6', u'\u00B7',
    u'\u0451', u'\u2116', u'\u0454', u'\u00BB', u'\u0458', u'\u0405', u'\u0455', u'\u0457',
};

// Bytes 0xC0..0xFF are the 64 letters А..я of U+0410..U+044F in order.
constexpr char16_t FirstCyrillicLetter = u'\u0410';
// From here the letters fill the byte range to its end, 0xC0 + 63 = 0xFF, so CharacterOf needs no
// upper check.
constexpr unsigned char FirstCyrillicByte = 0xC0;

}  // namespace

// Both range checks must come before the table lookup: they leave only 0x80..0xBF, so the index
// stays within 0..63.
char16_t CharacterOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= FirstCyrillicByte) {
    // Byte 0xCA is 10 past 0xC0 and gives U+0410 + 10 = U+041A, К.
    return static_cast<char16_t>(FirstCyrillicLetter + (byte - FirstCyrillicByte));
  }
  return UpperBytes80ToBF[byte - 0x80];
}

std::optional<unsigned char> ByteOf(char32_t character) {
  if (character < 0x80) return static_cast<unsigned char>(character);
  // Ё (U+0401) and ё (U+0451) lie outside these 64 letters and are found in the table below.
  if (character >= FirstCyrillicLetter && character < FirstCyrillicLetter + 64u) {
    return static_cast<unsigned char>(FirstCyrillicByte + (character - FirstCyrillicLetter));
  }
  // The table's characters are all different, so the first match is the only one: Ё at index 40
  // gives 0x80 + 40 = 0xA8.
  for (std::size_t i = 0; i < UpperBytes80ToBF.size(); ++i) {
    if (UpperBytes80ToBF[i] == character) return static_cast<unsigned char>(0x80 + i);
  }
  return std::nullopt;
}

}  // namespace lotviza::cp1251
