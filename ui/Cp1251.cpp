#include "Cp1251.h"

#include <array>

namespace lotviza {

namespace {

// Bytes 0x80..0xBF. Byte 0x98 has no character in the code page; it stands
// for the control character of the same number, so every byte reads and
// writes back unchanged.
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
constexpr unsigned char FirstCyrillicByte = 0xC0;

char16_t CharacterOf(unsigned char byte) {
  if (byte < 0x80) return byte;
  if (byte >= FirstCyrillicByte)
    return static_cast<char16_t>(FirstCyrillicLetter + (byte - FirstCyrillicByte));
  return UpperBytes80ToBF[byte - 0x80];
}

char ByteOf(char16_t character) {
  if (character < 0x80) return static_cast<char>(character);
  if (character >= FirstCyrillicLetter && character < FirstCyrillicLetter + 64) {
    return static_cast<char>(FirstCyrillicByte + (character - FirstCyrillicLetter));
  }
  for (std::size_t i = 0; i < UpperBytes80ToBF.size(); ++i) {
    if (UpperBytes80ToBF[i] == character) return static_cast<char>(0x80 + i);
  }
  return UnmappableCharacter;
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
  for (const char byte : bytes) *out++ = QChar(CharacterOf(static_cast<unsigned char>(byte)));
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
