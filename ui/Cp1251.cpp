// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ui/Cp1251.h"

#include "cp1251/CodePage1251.h"

namespace lotviza {

namespace {

char ByteOf(char16_t character) {
  return static_cast<char>(cp1251::ByteOf(character).value_or(UnmappableCharacter));
}

}  // namespace

QString ToUnicode(std::string_view bytes) {
  QString text;
  AppendUnicode(text, bytes);
  return text;
}

void AppendUnicode(QString& text, std::string_view bytes) {
  const qsizetype start = text.size();
  text.resize(start + static_cast<qsizetype>(bytes.size()));
  QChar* out = text.data() + start;
  for (const char byte : bytes)
    *out++ = QChar(cp1251::CharacterOf(static_cast<unsigned char>(byte)));
}

std::string FromUnicode(const QString& text) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar character = text[i];
    // A character beyond U+FFFF comes as a surrogate pair: one character,
    // one "?". A lone surrogate is no character of the code page either.
    if (character.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
    bytes.push_back(ByteOf(character.unicode()));
  }
  return bytes;
}

}  // namespace lotviza
