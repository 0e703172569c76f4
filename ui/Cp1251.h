// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The one place where the window converts between Qt's Unicode text and the
// search core's Windows-1251 bytes.
//
// Every box's text goes to the core through FromUnicode, and every line,
// prompt and error message of the core comes back through ToUnicode. The
// conversion is the code page's table of our own (cp1251/), so that it
// does not depend on how Qt was built: a character the code page cannot hold
// becomes "?", a character like any other for the trim and the counts.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace lotviza {

/// The byte written for a character that Windows-1251 cannot hold.
inline constexpr char UnmappableCharacter = '?';

/// Windows-1251 bytes as Unicode; every byte has a character.
QString ToUnicode(std::string_view bytes);

/// Appends bytes, as Unicode, to text.
void AppendUnicode(QString& text, std::string_view bytes);

/// Unicode as Windows-1251 bytes, one byte per character (a surrogate pair is
/// one character); characters outside the code page become "?".
std::string FromUnicode(const QString& text);

}  // namespace lotviza
