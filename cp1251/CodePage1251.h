// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The Windows-1251 code page: the one table of the program's 8-bit text,
// used by the window (Unicode in the boxes, bytes in the search core) and by
// the dictionary generator (UTF-8 sources, Windows-1251 dictionaries).
//
// Bytes below 0x80 are ASCII, 0xC0..0xFF the letters А..я in order; the
// table gives the rest. Byte 0x98 has no character in the code page; it
// stands for the control character U+0098, so that every byte reads and
// writes back unchanged.
#pragma once

#include <optional>

namespace lotviza::cp1251 {

/// The Unicode character of a byte; every byte has one.
char16_t CharacterOf(unsigned char byte);

/// The byte of a Unicode character, or nothing when the code page lacks it.
std::optional<unsigned char> ByteOf(char32_t character);

}  // namespace lotviza::cp1251
