// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Text handling of the dictionary generator.
//
// The sources are UTF-8; words are worked on as code points (std::u32string)
// so that a Russian letter is one character, and only the finished line is
// turned into the program's Windows-1251 bytes. A headword is a word of
// Russian letters written in capitals, with Ё written as Е.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lotviza::dictgen {

/// The code points of a UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

/// The UTF-8 form of code points, for messages and tests.
std::string EncodeUtf8(std::u32string_view text);

/// True for the 33 letters of the Russian alphabet, either case.
bool IsRussianLetter(char32_t c);
bool IsRussianCapital(char32_t c);

/// Russian letters to lower or upper case; every other character unchanged.
char32_t ToLowerRussian(char32_t c);
char32_t ToUpperRussian(char32_t c);
std::u32string ToLowerRussian(std::u32string_view text);

/// The Windows-1251 byte of a character (cp1251/), or nothing when it has
/// none or is a control character of the 0x80 block. A no-break space is a
/// space.
std::optional<unsigned char> Cp1251Byte(char32_t c);

/// The Windows-1251 bytes of an explanation. Control characters and line
/// ends become spaces; a character without a byte of its own is dropped;
/// runs of spaces are squeezed and both ends are trimmed, so no byte below
/// 32 survives.
std::string EncodeExplanation(std::u32string_view text);

/// The headword of a word: its letters in capitals with Ё as Е, in
/// Windows-1251. Nothing when the word is empty or holds anything but
/// Russian letters (a hyphen, a space, a digit, a Latin letter).
std::optional<std::string> MakeHeadword(std::u32string_view word);

/// Reads the next line of a UTF-8 source into `line`, without its line end
/// (LF or CR LF) and, on the first line, without a byte-order mark.
/// `lineNumber` counts the lines read; false at the end of the source.
bool ReadSourceLine(std::istream& in, std::string& line, std::size_t& lineNumber);

/// The pieces of `text` between any two of the `separators`, in order, empty
/// pieces included. The one splitter of the generator: the lexicon's tags
/// ("NOUN,anim,masc sing,nomn"), the thesaurus's bar-separated fields and
/// the fields of the spelling list's lines.
template <typename Char>
std::vector<std::basic_string_view<Char>> SplitAt(std::basic_string_view<Char> text,
                                                  std::basic_string_view<Char> separators) {
  std::vector<std::basic_string_view<Char>> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of(separators, start);
    if (end == std::basic_string_view<Char>::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

/// Removes spaces and tabs from both ends.
std::u32string_view TrimSpaces(std::u32string_view text);

}  // namespace lotviza::dictgen
