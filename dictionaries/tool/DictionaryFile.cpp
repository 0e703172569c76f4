// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "DictionaryFile.h"

#include <algorithm>

#include "GeneratorError.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// Collects explanations under headwords and renders them as sorted lines of limited length. Add
// and Define encode their text before they store it, so every length here is a count of output
// bytes. Add gathers parts in the order they come, while Define fills the one slot that opens the
// line. Lines joins the parts of an entry and has CutExplanation shorten them to the room the
// headword and definition leave; Write only sends out what Lines returns.
constexpr std::string_view PartSeparator = "; ";
// The last two bytes are the en dash and the em dash of Windows-1251.
constexpr std::string_view DanglingCharacters = " ,;:-(\x96\x97";

// The last position p <= room at which `separator` begins.
std::size_t LastBefore(std::string_view text, std::string_view separator, std::size_t room) {
  // A separator may begin exactly at `room`, since the text before it then fills the room: in
  // "abc; d" with room 3 the search covers "abc; " and finds position 3.
  if (room == 0) return std::string_view::npos;
  return text.substr(0, room + separator.size()).rfind(separator);
}

}  // namespace

std::string CutExplanation(std::string_view explanation, std::size_t room) {
  if (explanation.size() <= room) return std::string(explanation);
  std::size_t cut = std::string_view::npos;
  // The later of the two separators wins, as it keeps more: "a, b; c, d" with room 8 has "; " at 4
  // and ", " at 7, and is cut to "a, b; c".
  for (const std::string_view separator : {"; ", ", "}) {
    const std::size_t at = LastBefore(explanation, separator, room);
    if (at != std::string_view::npos && (cut == std::string_view::npos || at > cut)) cut = at;
  }
  // Items that are much shorter than the room are worth keeping whole; one
  // long item is cut after a word instead.
  if (cut == std::string_view::npos || cut < room / 2) {
    // With room 40, a separator at 15 falls short of half the room (20), so the last space that
    // fits is taken instead. Without such a space the separator found before still stands.
    const std::size_t space = LastBefore(explanation, " ", room);
    if (space != std::string_view::npos && space > 0) cut = space;
  }
  // A single unbroken word longer than the room is cut in its middle.
  if (cut == std::string_view::npos || cut == 0) cut = room;
  std::string result(explanation.substr(0, cut));
  while (!result.empty() && DanglingCharacters.find(result.back()) != std::string_view::npos) {
    result.pop_back();
  }
  // A prefix made up of nothing but dangling characters is returned as it is, so a positive room
  // does not yield an empty result.
  return result.empty() ? std::string(explanation.substr(0, room)) : result;
}

bool DictionaryFile::Add(const std::string& headword, std::u32string_view explanation) {
  std::string encoded = EncodeExplanation(explanation);
  if (encoded.empty()) return false;
  // Two bytes are the least an explanation needs after the headword: the space and one character.
  if (headword.empty() || headword.size() + 2 > MaxLineBytes) {
    throw GeneratorError("a headword does not leave room for an explanation");
  }
  // The lookup creates the entry, so it comes after the checks; a refused explanation leaves no
  // empty entry behind.
  std::vector<std::string>& parts = entries_[headword].parts;
  if (std::find(parts.begin(), parts.end(), encoded) == parts.end()) {
    parts.push_back(std::move(encoded));
  }
  return true;
}

void DictionaryFile::Define(const std::string& headword, std::u32string_view definition) {
  std::string encoded = EncodeExplanation(definition);
  if (headword.empty() || encoded.empty() || headword.size() + 1 + encoded.size() > MaxLineBytes) {
    throw GeneratorError("the definition of a headword does not fit a line");
  }
  // A second definition for the same headword replaces the first, unlike Add, which gathers.
  entries_[headword].definition = std::move(encoded);
}

std::size_t DictionaryFile::DefinedCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(),
                    [](const auto& entry) { return !entry.second.definition.empty(); }));
}

DictionaryFile DictionaryFile::DefinedOnly() const {
  DictionaryFile defined;
  for (const auto& [headword, entry] : entries_) {
    if (!entry.definition.empty()) defined.entries_.emplace(headword, entry);
  }
  return defined;
}

std::vector<std::string> DictionaryFile::Lines() const {
  std::vector<std::string> lines;
  lines.reserve(entries_.size());
  // std::string orders by unsigned bytes: in Windows-1251 the capitals А..Я
  // are 0xC0..0xDF in alphabetical order, and a headword has no Ё.
  for (const bool defined : {true, false}) {
    for (const auto& [headword, entry] : entries_) {
      // The first pass skips entries without a definition, the second those with one.
      if (entry.definition.empty() == defined) continue;
      std::string rest;
      for (const std::string& part : entry.parts) {
        if (!rest.empty()) rest += PartSeparator;
        rest += part;
      }
      std::string line = headword;
      line += ' ';
      line += entry.definition;
      if (!rest.empty()) {
        // After a definition, the rest only where a whole item of it fits.
        const std::size_t used = line.size() + (defined ? PartSeparator.size() : 0);
        // The comparison keeps the unsigned subtraction from wrapping. With a headword of 5 bytes
        // and a definition of 200, 5 + 1 + 200 + 2 = 208 bytes are used and 42 of the 250 remain.
        const std::string cut =
            used < MaxLineBytes ? CutExplanation(rest, MaxLineBytes - used) : std::string();
        // The cut is whole when nothing was lost or when a separator follows it in the uncut text.
        const bool whole = cut.size() == rest.size() || rest.compare(cut.size(), 2, "; ") == 0 ||
                           rest.compare(cut.size(), 2, ", ") == 0;
        // Without a definition these parts are the whole explanation, so even a cut inside an item
        // is written. After a definition such a fragment is dropped together with its separator.
        if (!defined) {
          line += cut;
        } else if (!cut.empty() && whole) {
          line += PartSeparator;
          line += cut;
        }
      }
      lines.push_back(std::move(line));
    }
  }
  return lines;
}
// On Windows the stream has to be open in binary mode, as text mode would expand the line feed of
// each line end once more.
void DictionaryFile::Write(std::ostream& out) const {
  for (const std::string& line : Lines()) out << line << format::LineEnd;
}

}  // namespace lotviza::dictgen
