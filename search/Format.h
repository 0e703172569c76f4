// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The dictionary file format, in one place: what the search core reads, what
// the dictionary generator writes and what the tests build their files from.
//
// A dictionary is 8-bit text (Windows-1251), one entry per line: a headword,
// a space, an explanation. A carriage return ends a line and a line feed
// right after it belongs to the line end; a line feed anywhere else is an
// ordinary character. Byte 26 (Ctrl-Z) or the physical end ends the data.
// Only the first MaxLineBytes characters of a line are read, and only the
// first MaxHeadwordLength characters of a headword are kept.
//
// This header stands alone (the standard library only), so that the
// generator can include it without linking the core.
#pragma once

#include <cstddef>
#include <string_view>

namespace lotviza::format {

/// The characters of a line that are read; the rest of it is skipped.
inline constexpr std::size_t MaxLineBytes = 250;
/// The characters of a headword that are kept: a count of 11 stands for a
/// headword of 11 characters or more.
inline constexpr std::size_t MaxHeadwordLength = 11;

/// Byte 13, which ends a line.
inline constexpr char CarriageReturn = '\r';
/// Byte 10, part of the line end right after a carriage return.
inline constexpr char LineFeed = '\n';
/// Byte 26 (Ctrl-Z), which ends the data.
inline constexpr char EndOfData = 26;
/// The line end the generator writes.
inline constexpr std::string_view LineEnd = "\r\n";

/// Whether the byte byte starts a line, from the two bytes before it
/// (any value that is neither 13 nor 10 where a byte is not known): a line
/// starts right after a carriage return that no line feed follows, and
/// right after a carriage return and line feed.
constexpr bool StartsLine(int twoBefore, int before, int byte) {
  return (before == CarriageReturn && byte != LineFeed) ||
         (before == LineFeed && twoBefore == CarriageReturn);
}

/// The dictionaries' file names, by dictionary number 1..3.
inline constexpr std::string_view DictionaryFileNames[] = {"dic1.txt", "dic2.txt", "dic3.txt"};

}  // namespace lotviza::format
