// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "SpellingList.h"

#include <algorithm>
#include <cctype>

#include "GeneratorError.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// The fields of a line, between spaces and tabs.
std::vector<std::u32string> SplitFields(std::u32string_view line) {
  // SplitAt keeps the empty piece between two adjacent separators, so empty pieces are dropped
  // here and a run of blanks counts as one. A blank line gives no fields, which both loaders test
  // before they use fields[0]. The fields are copies because LoadAffixes passes a temporary string
  // that is gone after the call.
  std::vector<std::u32string> fields;
  for (const std::u32string_view field : SplitAt(line, std::u32string_view(U" \t"))) {
    if (!field.empty()) fields.emplace_back(field);
  }
  return fields;
}

bool IsDigits(std::u32string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char32_t c) { return c >= U'0' && c <= U'9'; });
}

// A lone "0" in a rule stands for an empty ending. Without this, a rule that strips nothing would
// only fit words ending in the digit.
std::u32string ZeroMeansEmpty(std::u32string text) {
  return text == U"0" ? std::u32string() : text;
}

}  // namespace

// Each element stands for one character: "[^жш]а" becomes a negated set followed by а. A lone "."
// adds no element at all, so such a condition accepts every word, even an empty one.
SuffixCondition::SuffixCondition(std::u32string_view pattern) {
  if (pattern == U".") return;
  std::size_t i = 0;
  while (i < pattern.size()) {
    Element element;
    if (pattern[i] == U'[') {
      const std::size_t close = pattern.find(U']', i);
      if (close == std::u32string_view::npos) {
        throw GeneratorError("unclosed bracket in the condition " + EncodeUtf8(pattern));
      }
      std::u32string_view set = pattern.substr(i + 1, close - i - 1);
      if (!set.empty() && set.front() == U'^') {
        element.negated = true;
        set.remove_prefix(1);
      }
      element.characters = set;
      i = close + 1;
    } else if (pattern[i] == U'.') {
      // The element stays empty but is still stored, since a dot inside a longer pattern takes up
      // one position of the word.
      ++i;
    } else {
      element.characters = pattern[i];
      ++i;
    }
    elements_.push_back(std::move(element));
  }
}

// The elements are laid over the end of the word. With "[^ж]а" and мама the offset is 4 - 2 = 2,
// so the third letter, м, is tested against the set and the last against а.
bool SuffixCondition::Matches(std::u32string_view word) const {
  if (elements_.size() > word.size()) return false;
  const std::size_t offset = word.size() - elements_.size();
  for (std::size_t k = 0; k < elements_.size(); ++k) {
    const Element& element = elements_[k];
    if (element.characters.empty()) continue;
    const bool inSet = element.characters.find(word[offset + k]) != std::u32string::npos;
    // A plain set fails when the character is not in it, a negated one when it is; both cases are
    // this one comparison.
    if (inSet == element.negated) return false;
  }
  return true;
}

void SpellingList::Load(std::istream& affixes, std::string_view affixName, std::istream& words,
                        std::string_view wordsName) {
  LoadAffixes(affixes, affixName);
  LoadWords(words, wordsName);
}

// Rules are first gathered by flag, in file order, and indexed by their appended ending after the
// last line.
void SpellingList::LoadAffixes(std::istream& in, std::string_view name) {
  std::unordered_map<char32_t, bool> declared;
  std::string raw;
  std::size_t lineNumber = 0;
  while (ReadSourceLine(in, raw, lineNumber)) {
    const std::vector<std::u32string> fields = SplitFields(DecodeUtf8(raw));
    if (fields.empty() || fields[0].starts_with(U"#")) continue;
    const std::u32string& keyword = fields[0];
    // A SET line without a value leaves the encoding empty and fails like a foreign one; the
    // upper-casing lets "utf-8" pass.
    if (keyword == U"SET") {
      std::string encoding = fields.size() > 1 ? EncodeUtf8(fields[1]) : "";
      std::transform(encoding.begin(), encoding.end(), encoding.begin(),
                     [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
      if (encoding != "UTF-8") FailAt(name, lineNumber, "only UTF-8 word lists are read");
      continue;
    }
    // Flags are handled as single code points from here on: Forms walks a flag string character by
    // character, and WordsMaking searches it for one character.
    if (keyword == U"FLAG") {
      if (fields.size() < 2 || fields[1] != U"UTF-8") {
        FailAt(name, lineNumber, "only one-character flags are read");
      }
      continue;
    }
    if (keyword != U"SFX") continue;
    if (fields.size() < 4 || fields[1].size() != 1) {
      FailAt(name, lineNumber, "a suffix line needs a one-character flag and its fields");
    }
    const char32_t flag = fields[1][0];
    // A header has the shape "SFX A Y 12", a rule "SFX A ать ает ать". Only the first line of that
    // shape for a flag is its header; looking up a new flag in the map yields false, and a later
    // line of the same shape is read as a rule.
    const bool isHeader = fields.size() == 4 && (fields[2] == U"Y" || fields[2] == U"N") &&
                          IsDigits(fields[3]) && !declared[flag];
    if (isHeader) {
      declared[flag] = true;
      continue;
    }
    if (!declared[flag]) FailAt(name, lineNumber, "a suffix rule before its class header");
    SuffixRule rule;
    rule.flag = flag;
    rule.strip = ZeroMeansEmpty(fields[2]);
    std::u32string append = fields[3];
    // The cut comes before the test for zero, so that "0/A" becomes "0" and then an empty ending.
    if (const std::size_t slash = append.find(U'/'); slash != std::u32string::npos) {
      append.erase(slash);  // continuation classes are not followed
    }
    rule.append = ZeroMeansEmpty(append);
    try {
      // A rule without a condition field applies to every word that has the ending to strip.
      rule.condition = SuffixCondition(fields.size() > 4 ? fields[4] : U".");
    } catch (const GeneratorError& failure) {
      // The condition does not know where it was read, so its message is reported again with the
      // file and line.
      FailAt(name, lineNumber, failure.what());
    }
    rulesByFlag_[flag].push_back(std::move(rule));
  }
  // The reading loop ends in the same way at the end of the file and on a read error; only bad()
  // tells them apart, here and in LoadWords.
  if (in.bad()) throw GeneratorError(std::string(name) + ": read error");
  // Indexed only now: the rule vectors no longer move.
  for (const auto& [flag, rules] : rulesByFlag_) {
    for (const SuffixRule& rule : rules) rulesByAppend_[rule.append].push_back(&rule);
  }
}

void SpellingList::LoadWords(std::istream& in, std::string_view name) {
  std::string raw;
  std::size_t lineNumber = 0;
  bool countSeen = false;
  while (ReadSourceLine(in, raw, lineNumber)) {
    const std::u32string line = DecodeUtf8(raw);
    const std::vector<std::u32string> fields = SplitFields(line);
    if (fields.empty()) continue;
    if (!countSeen) {
      // The number must be there but does not limit the reading, which goes on to the end of the
      // file.
      if (!IsDigits(fields[0])) FailAt(name, lineNumber, "the word list begins with its size");
      countSeen = true;
      continue;
    }
    // The first field is the word with its flags; morphological fields after
    // it are not used.
    const std::u32string& field = fields[0];
    SpellingListEntry entry;
    const std::size_t slash = field.find(U'/');
    entry.word = field.substr(0, slash);
    if (slash != std::u32string::npos) entry.flags = field.substr(slash + 1);
    if (entry.word.empty()) continue;
    // A word listed with A and again with B has the flags "AB" here, while its two entries keep
    // their own. This must precede the move of the entry below.
    flagsByWord_[entry.word] += entry.flags;
    entries_.push_back(std::move(entry));
  }
  if (in.bad()) throw GeneratorError(std::string(name) + ": read error");
  if (!countSeen) throw GeneratorError(std::string(name) + ": the word list is empty");
}

// The word need not be listed, and flags without suffix rules are passed over. A rule that strips
// а and appends ы turns мама into мамы.
std::vector<std::u32string> SpellingList::Forms(std::u32string_view word,
                                                std::u32string_view flags) const {
  std::vector<std::u32string> forms;
  for (const char32_t flag : flags) {
    const auto found = rulesByFlag_.find(flag);
    if (found == rulesByFlag_.end()) continue;
    for (const SuffixRule& rule : found->second) {
      // The condition is tested on the whole word, before stripping. The ends_with test also keeps
      // the subtraction below from going under zero.
      if (!word.ends_with(rule.strip) || !rule.condition.Matches(word)) continue;
      std::u32string form(word.substr(0, word.size() - rule.strip.size()));
      form += rule.append;
      if (!form.empty()) forms.push_back(std::move(form));
    }
  }
  return forms;
}

// Runs the rules backwards. Every tail of the form, from the empty one to the whole form, is
// looked up as an appended ending: мамы with the tail ы and a rule stripping а leads back to мама,
// which counts only if it is listed with that rule's flag.
std::vector<std::u32string> SpellingList::WordsMaking(std::u32string_view form) const {
  std::vector<std::u32string> words;
  if (flagsByWord_.contains(std::u32string(form))) words.emplace_back(form);
  for (std::size_t length = 0; length <= form.size(); ++length) {
    const auto found = rulesByAppend_.find(std::u32string(form.substr(form.size() - length)));
    if (found == rulesByAppend_.end()) continue;
    for (const SuffixRule* rule : found->second) {
      std::u32string base(form.substr(0, form.size() - length));
      base += rule->strip;
      // The base ends with the stripped text by construction, so only the condition is left to
      // test.
      if (base.empty() || !rule->condition.Matches(base)) continue;
      const std::u32string* flags = FlagsOf(base);
      if (flags == nullptr || flags->find(rule->flag) == std::u32string::npos) continue;
      // Different rules can lead back to the same word, which is reported once.
      if (std::find(words.begin(), words.end(), base) == words.end()) words.push_back(base);
    }
  }
  return words;
}

// The pointer leads into the map of this list, so it must not outlive the list.
const std::u32string* SpellingList::FlagsOf(std::u32string_view word) const {
  const auto found = flagsByWord_.find(std::u32string(word));
  return found == flagsByWord_.end() ? nullptr : &found->second;
}

}  // namespace lotviza::dictgen
