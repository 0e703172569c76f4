// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The source of the joke dictionary, kept in the repository as UTF-8 text.
//
// One entry a line: the word, one space, its mock definition. The word is
// made of Russian letters and may be written in any case; the build writes
// it in capitals. Empty lines and lines beginning with "#" are left out.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace lotviza::dictgen {

struct JokeEntry {
  std::u32string word;
  std::u32string definition;
  std::size_t line = 0;
};

/// Reads the source. Throws GeneratorError with the line of the first
/// fault: a word with anything but Russian letters, a missing definition,
/// or a word defined twice (the message names the earlier line).
std::vector<JokeEntry> ReadJokes(std::istream& in, std::string_view name);

}  // namespace lotviza::dictgen
