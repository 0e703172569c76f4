// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Definitions.h"

#include <algorithm>
#include <fstream>
#include <unordered_map>

#include "DictionaryFile.h"
#include "GeneratorError.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

constexpr std::string_view NamesFields[] = {"geography", "literature", "mythology", "people"};

// A headword as the sources write it: capital Russian letters only, with Е
// for Ё, so that the file shows the headword exactly as the line will.
std::optional<std::string> ExactHeadword(std::u32string_view word) {
  if (word.empty() || !std::all_of(word.begin(), word.end(),
                                   [](char32_t c) { return IsRussianCapital(c) && c != U'Ё'; })) {
    return std::nullopt;
  }
  return MakeHeadword(word);
}

// Splits "HEADWORD text" and checks the headword; the text is trimmed.
std::pair<std::string, std::u32string> HeadwordAndText(std::u32string_view line,
                                                       std::string_view name,
                                                       std::size_t lineNumber) {
  const std::size_t space = line.find(U' ');
  const std::u32string_view word = line.substr(0, space);
  const std::optional<std::string> headword = ExactHeadword(word);
  if (!headword) {
    FailAt(name, lineNumber,
           "\"" + EncodeUtf8(word) + "\" is not a headword in capital Russian letters (Е for Ё)");
  }
  std::u32string text;
  if (space != std::u32string_view::npos) text = TrimSpaces(line.substr(space + 1));
  if (text.empty()) FailAt(name, lineNumber, "\"" + EncodeUtf8(word) + "\" has no text");
  for (const char32_t c : text) {
    if (c < 0x20 || !Cp1251Byte(c)) {
      FailAt(name, lineNumber,
             "a character of \"" + EncodeUtf8(text) + "\" has no byte in Windows-1251");
    }
  }
  return {*headword, std::move(text)};
}

// The words of a sense of three letters or more, in small letters, ё as е.
std::vector<std::u32string> WordsOf(std::u32string_view text) {
  std::vector<std::u32string> words;
  std::u32string word;
  const auto finish = [&] {
    if (word.size() >= 3 && std::find(words.begin(), words.end(), word) == words.end()) {
      words.push_back(word);
    }
    word.clear();
  };
  for (char32_t c : text) {
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    if (IsRussianLetter(c) || (c >= U'a' && c <= U'z')) {
      c = ToLowerRussian(c);
      word.push_back(c == U'ё' ? U'е' : c);
    } else {
      finish();
    }
  }
  finish();
  return words;
}

// Two senses that share most of their words: seven in ten of the shorter's.
bool SaySameThing(std::u32string_view a, std::u32string_view b) {
  const std::vector<std::u32string> first = WordsOf(a), second = WordsOf(b);
  const std::size_t shorter = std::min(first.size(), second.size());
  if (shorter < 2) return false;
  const auto shared = static_cast<std::size_t>(
      std::count_if(first.begin(), first.end(), [&](const std::u32string& word) {
        return std::find(second.begin(), second.end(), word) != second.end();
      }));
  return shared * 10 >= shorter * 7;
}

}  // namespace

bool IsFieldOfNames(std::string_view field) {
  return std::find(std::begin(NamesFields), std::end(NamesFields), field) != std::end(NamesFields);
}

std::u32string WriteSenses(const std::vector<Sense>& senses) {
  if (senses.size() == 1) return senses.front().text;
  std::u32string written;
  for (std::size_t i = 0; i < senses.size(); ++i) {
    if (i > 0) written += U"; ";
    for (const char c : std::to_string(i + 1)) written.push_back(static_cast<char32_t>(c));
    written += U") ";
    written += senses[i].text;
  }
  return written;
}

std::vector<std::string> RussianWordsOf(std::u32string_view text) {
  std::vector<std::string> words;
  std::u32string word;
  const auto finish = [&] {
    if (std::optional<std::string> headword = MakeHeadword(word)) {
      words.push_back(std::move(*headword));
    }
    word.clear();
  };
  for (const char32_t c : text) {
    if (IsRussianLetter(c)) {
      word.push_back(c);
    } else {
      finish();
    }
  }
  finish();
  return words;
}

bool RepeatsHeadword(const std::string& headword, std::u32string_view sense) {
  const std::size_t most = headword.size() + std::min<std::size_t>(3, headword.size() - 1);
  const std::vector<std::string> words = RussianWordsOf(sense);
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return word.starts_with(headword) && word.size() <= most;
  });
}

void Definitions::Read(std::istream& in, std::string_view name, std::string_view field) {
  std::string raw;
  std::size_t lineNumber = 0;
  while (ReadSourceLine(in, raw, lineNumber)) {
    const std::u32string line = DecodeUtf8(raw);
    if (TrimSpaces(line).empty() || line.front() == U'#') continue;
    // Named apart, not bound: the lambdas below take them (clang 14 does
    // not let a lambda take a structured binding).
    std::pair<std::string, std::u32string> parsed = HeadwordAndText(line, name, lineNumber);
    const std::string headword = std::move(parsed.first);
    const std::u32string text = std::move(parsed.second);
    const std::string readable = EncodeUtf8(line.substr(0, line.find(U' ')));
    if (text.find_first_of(U";\t") != std::u32string::npos) {
      FailAt(name, lineNumber, "a sense of " + readable + " holds \";\" or a tab");
    }
    if (RepeatsHeadword(headword, text)) {
      FailAt(name, lineNumber, "a sense of " + readable + " repeats the headword");
    }
    std::vector<Sense>& senses = senses_[headword];
    const auto same = std::find_if(senses.begin(), senses.end(),
                                   [&](const Sense& sense) { return sense.text == text; });
    if (same != senses.end()) {
      // Written twice in one file is a slip; the same words in two fields
      // (a river of myth and of geography) are one sense.
      if (same->file == name) {
        FailAt(name, lineNumber, "this sense of " + readable + " is given already");
      }
      continue;
    }
    // Another file's sense in other words (the physicist of the people and
    // of the common nouns) stays the one sense.
    if (std::any_of(senses.begin(), senses.end(), [&](const Sense& sense) {
          return sense.file != name && SaySameThing(sense.text, text);
        })) {
      leftOut_.push_back(std::string(name) + ":" + std::to_string(lineNumber) + ": a sense of " +
                         readable + ": left out, another file's sense says the same");
      continue;
    }
    senses.push_back({std::move(text), std::string(field), std::string(name)});
    if (headword.size() + 1 + EncodeExplanation(WriteSenses(senses)).size() > MaxLineBytes) {
      // Too much for one file is a slip; senses of several fields that
      // together pass the line keep the first ones that fit.
      const bool sameFile = std::all_of(senses.begin(), senses.end(),
                                        [&](const Sense& sense) { return sense.file == name; });
      if (sameFile) FailAt(name, lineNumber, "the senses of " + readable + " no longer fit a line");
      senses.pop_back();
      leftOut_.push_back(std::string(name) + ":" + std::to_string(lineNumber) + ": a sense of " +
                         readable + ": left out, the senses before it fill the line");
    }
  }
  if (in.bad()) throw GeneratorError(std::string(name) + ": read error");
}

Definitions Definitions::ReadFolder(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path());
  }
  if (error) throw GeneratorError(folder.string() + ": " + error.message());
  std::sort(files.begin(), files.end());
  Definitions definitions;
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw GeneratorError(file.string() + ": cannot be opened");
    const std::string stem = file.stem().string();
    definitions.Read(in, file.string(), stem.substr(0, stem.find('-')));
  }
  return definitions;
}

const std::vector<Sense>* Definitions::SensesOf(const std::string& headword) const {
  const auto found = senses_.find(headword);
  return found == senses_.end() ? nullptr : &found->second;
}

NoteOverrides ReadNoteOverrides(std::istream& in, std::string_view name) {
  NoteOverrides overrides;
  std::string raw;
  std::size_t lineNumber = 0;
  while (ReadSourceLine(in, raw, lineNumber)) {
    const std::u32string line = DecodeUtf8(raw);
    if (TrimSpaces(line).empty() || line.front() == U'#') continue;
    auto [headword, text] = HeadwordAndText(line, name, lineNumber);
    std::optional<std::u32string> note;
    if (text != U"-") note = std::move(text);
    if (!overrides.emplace(headword, std::move(note)).second) {
      FailAt(name, lineNumber, "this headword has a note already");
    }
  }
  if (in.bad()) throw GeneratorError(std::string(name) + ": read error");
  return overrides;
}

}  // namespace lotviza::dictgen
