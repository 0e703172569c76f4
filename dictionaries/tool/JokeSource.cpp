// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "JokeSource.h"

#include <unordered_map>

#include "GeneratorError.h"
#include "Text.h"

namespace lotviza::dictgen {

// Turns each line of the source into an entry, split at its first space or tab, and stops with an
// error at the first faulty one. The line number is kept in the entry and, by headword, in a map
// that serves to report duplicates.
std::vector<JokeEntry> ReadJokes(std::istream& in, std::string_view name) {
  std::vector<JokeEntry> entries;
  std::unordered_map<std::string, std::size_t> lineByHeadword;
  std::string raw;
  std::size_t lineNumber = 0;
  while (ReadSourceLine(in, raw, lineNumber)) {
    const std::u32string line(TrimSpaces(DecodeUtf8(raw)));
    if (line.empty() || line.front() == U'#') continue;

    const std::size_t space = line.find_first_of(U" \t");
    JokeEntry entry;
    entry.line = lineNumber;
    // Without a space the whole line is the word, and the definition stays empty for the check
    // below to refuse.
    entry.word = line.substr(0, space);
    if (space != std::u32string::npos) {
      entry.definition = TrimSpaces(std::u32string_view(line).substr(space + 1));
    }
    const auto headword = MakeHeadword(entry.word);
    if (!headword) {
      FailAt(name, lineNumber,
             "the word \"" + EncodeUtf8(entry.word) + "\" is not all Russian letters");
    }
    // The encoded text is tested, so a definition that encodes to nothing counts as missing.
    if (EncodeExplanation(entry.definition).empty()) {
      FailAt(name, lineNumber, "the word \"" + EncodeUtf8(entry.word) + "\" has no definition");
    }
    // emplace leaves an existing entry alone, so `earlier` holds the line of the first definition.
    const auto [earlier, inserted] = lineByHeadword.emplace(*headword, lineNumber);
    if (!inserted) {
      FailAt(name, lineNumber,
             "the word \"" + EncodeUtf8(entry.word) + "\" is defined already on line " +
                 std::to_string(earlier->second));
    }
    entries.push_back(std::move(entry));
  }
  if (in.bad()) throw GeneratorError(std::string(name) + ": read error");
  return entries;
}

}  // namespace lotviza::dictgen
