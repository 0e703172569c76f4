// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Thesaurus.h"

#include <algorithm>
#include <charconv>

#include "GeneratorError.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// A field such as "(синоним) note" yields "синоним": the text after the first closing parenthesis
// is dropped. With no opening or no closing parenthesis the whole trimmed field is the label.
std::u32string LabelOf(std::u32string_view field) {
  field = TrimSpaces(field);
  if (field.starts_with(U'(')) {
    const std::size_t close = field.find(U')');
    if (close != std::u32string_view::npos) field = field.substr(1, close - 1);
  }
  return std::u32string(TrimSpaces(field));
}

}  // namespace

std::vector<ThesaurusEntry> ReadThesaurus(std::istream& in, std::string_view name) {
  std::vector<ThesaurusEntry> entries;
  std::string raw;
  std::size_t lineNumber = 0;
  if (!ReadSourceLine(in, raw, lineNumber)) {
    throw GeneratorError(std::string(name) + ": the thesaurus is empty");
  }
  if (raw != "UTF-8") FailAt(name, lineNumber, "only UTF-8 thesauri are read");

  while (ReadSourceLine(in, raw, lineNumber)) {
    // Blank lines are skipped only here, between entries; inside an entry a blank line uses up one
    // of the counted meanings.
    if (raw.empty()) continue;
    const std::u32string head = DecodeUtf8(raw);
    // The last bar splits the line, so "a|b|2" is the word "a|b" with count 2.
    const std::size_t bar = head.rfind(U'|');
    if (bar == std::u32string::npos) FailAt(name, lineNumber, "an entry line is \"word|count\"");
    const std::string countText = EncodeUtf8(std::u32string_view(head).substr(bar + 1));
    std::size_t count = 0;
    const auto [end, error] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // from_chars stops at the first non-digit without an error, so "3x" is caught only by
    // comparing end; a count too large for size_t sets error.
    if (error != std::errc() || end != countText.data() + countText.size() || countText.empty()) {
      FailAt(name, lineNumber, "the count of an entry is not a number");
    }
    ThesaurusEntry entry;
    std::u32string_view word = TrimSpaces(std::u32string_view(head).substr(0, bar));
    // In "знать (гл.)" open is 5 and the size 11, so the sense is the 3 characters from index 7,
    // "гл.". It is taken before word is shortened, since both are cut from the full text.
    if (const std::size_t open = word.find(U" (");
        open != std::u32string_view::npos && word.ends_with(U')')) {
      entry.sense = TrimSpaces(word.substr(open + 2, word.size() - open - 3));
      word = TrimSpaces(word.substr(0, open));
    }
    entry.word = word;
    for (std::size_t k = 0; k < count; ++k) {
      if (!ReadSourceLine(in, raw, lineNumber)) {
        FailAt(name, lineNumber, "the file ends before the meanings of its last entry");
      }
      const std::u32string line = DecodeUtf8(raw);
      // The fields are views into line, so line has to outlive them.
      const std::vector<std::u32string_view> fields =
          SplitAt(std::u32string_view(line), std::u32string_view(U"|"));
      Meaning meaning;
      meaning.label = LabelOf(fields.front());
      for (std::size_t f = 1; f < fields.size(); ++f) {
        std::u32string word(TrimSpaces(fields[f]));
        if (word.empty()) continue;
        // Compared after trimming, so " a" and "a" are one word; the first occurrence keeps its
        // place.
        if (std::find(meaning.words.begin(), meaning.words.end(), word) != meaning.words.end()) {
          continue;
        }
        meaning.words.push_back(std::move(word));
      }
      if (!meaning.words.empty()) entry.meanings.push_back(std::move(meaning));
    }
    entries.push_back(std::move(entry));
  }
  // A failed read also ends the loop above; without this check a truncated list would be returned
  // as complete.
  if (in.bad()) throw GeneratorError(std::string(name) + ": read error");
  return entries;
}

}  // namespace lotviza::dictgen
