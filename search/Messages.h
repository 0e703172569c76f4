// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The core's own texts, in the core's byte encoding (Windows-1251).
//
// The window converts them to Unicode when it shows them; nothing in the
// core converts encodings.
#pragma once

#include <string_view>

namespace lotviza::Messages {

/// "СНАЧАЛА ВВЕДИТЕ КОЛИЧЕСТВО БУКВ", shown when a search starts with an
/// empty count box.
inline constexpr std::string_view EnterLetterCountFirst =
    "\xD1\xCD\xC0\xD7\xC0\xCB\xC0 \xC2\xC2\xC5\xC4\xC8\xD2\xC5 "
    "\xCA\xCE\xCB\xC8\xD7\xC5\xD1\xD2\xC2\xCE \xC1\xD3\xCA\xC2";

/// The conversion failure; the quoted count text goes between the two parts.
inline constexpr std::string_view NotAnIntegerBefore = "'";
inline constexpr std::string_view NotAnIntegerAfter = "' is not a valid integer value";

}  // namespace lotviza::Messages
