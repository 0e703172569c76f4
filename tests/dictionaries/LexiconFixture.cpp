// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "LexiconFixture.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>

#include "Text.h"

namespace lotviza::dictgen::testing {

namespace {

// The result of Cp1251Byte is dereferenced unchecked, so fixture words may hold only characters
// that Windows-1251 can encode.
std::string Windows1251(const std::string& utf8) {
  std::string bytes;
  for (const char32_t c : DecodeUtf8(utf8)) bytes.push_back(static_cast<char>(*Cp1251Byte(c)));
  return bytes;
}

// Low byte first, whatever the byte order of the host.
void PutU32(std::string& out, std::uint32_t value) {
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((value >> (8 * k)) & 0xFF));
}

void PutU16(std::string& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

// Two bytes, neither of them 0, for which ((b0 ^ 1) << 6) + (b1 >> 1) is
// the value.
std::string PayloadBytes(std::uint16_t value) {
  unsigned high = value >> 6;
  unsigned low = value & 63u;
  // For 64, high is 1 and low is 0; the borrow gives the bytes 1 and 129, which read back as (0 <<
  // 6) + 64. Low then reaches at most 127, so it still fits its byte after the shift.
  if (high == 1) {  // b0 would be 0: borrow 64 into the low half
    high = 0;
    low += 64;
  }
  // The set low bit keeps the second byte from being 0 and is shifted out on reading. A zero label
  // would put a child at its parent's base, the place of the value.
  return {static_cast<char>(high ^ 1u), static_cast<char>((low << 1) | 1u)};
}

std::string JsonArray(const std::vector<std::string>& strings) {
  std::string json = "[";
  for (const std::string& s : strings) {
    if (json.size() > 1) json += ", ";
    json += '"';
    for (const char c : s) {
      // Only quotes and backslashes are escaped, so the strings must hold no control characters.
      if (c == '"' || c == '\\') json += '\\';
      json += c;
    }
    json += '"';
  }
  return json + "]";
}

// The map keeps children in label order, which the sibling chain in the guide follows. The index
// is the node's unit in the array, set when its parent is placed.
struct Node {
  std::map<unsigned char, std::unique_ptr<Node>> children;
  bool end = false;
  std::uint32_t index = 0;
};

// Places the trie of the keys in a double array: each node gets a base
// (index ^ offset) of its own, with its children at base ^ label and its
// value at base itself.
std::string WordGraph(const std::set<std::string>& keys) {
  Node root;
  for (const std::string& key : keys) {
    Node* node = &root;
    for (const char c : key) {
      auto& child = node->children[static_cast<unsigned char>(c)];
      if (!child) child = std::make_unique<Node>();
      node = child.get();
    }
    node->end = true;
  }
  // Unit 0 is the root's and counts as used from the start, so no child can land on it.
  std::vector<std::uint32_t> units(1, 0);
  std::vector<bool> used(1, true);
  std::vector<std::pair<unsigned char, unsigned char>> guide(1, {0, 0});
  std::set<std::uint32_t> bases;
  const auto claim = [&](std::uint32_t at) {
    if (at >= units.size()) {
      units.resize(at + 1, 0);
      used.resize(at + 1, false);
      guide.resize(at + 1, {0, 0});
    }
    used[at] = true;
  };
  const auto isFree = [&](std::uint32_t at) { return at >= used.size() || !used[at]; };

  // Breadth first: a node gets its index while its parent is handled, before its own turn comes.
  std::vector<Node*> queue{&root};
  for (std::size_t q = 0; q < queue.size(); ++q) {
    Node* node = queue[q];
    std::uint32_t base = 1;
    while (true) {
      // No two nodes share a base, or a label followed from one would reach a child of the other.
      bool fits = !bases.contains(base) && (!node->end || isFree(base));
      for (const auto& [label, child] : node->children) fits = fits && isFree(base ^ label);
      if (fits) break;
      ++base;
    }
    bases.insert(base);
    const std::uint32_t offset = node->index ^ base;
    // The offset fills bits 10 to 30 of a unit; a larger one would spill into bit 31, which marks
    // a value.
    if (offset >= (1u << 21)) throw std::logic_error("fixture graph too large");
    // Or-ed in, because the parent has already stored this node's label in the low 8 bits.
    units[node->index] |= (offset << 10) | (node->end ? 1u << 8 : 0u);
    if (node->end) {
      claim(base);
      units[base] = 1u << 31;  // the value, unused by the reader
    }
    Node* previousChild = nullptr;
    for (const auto& [label, child] : node->children) {
      child->index = base ^ label;
      claim(child->index);
      units[child->index] = label;
      if (previousChild == nullptr) {
        // The guide holds the first child's label and the next sibling's; 0 stands for none.
        guide[node->index].first = label;
      } else {
        guide[previousChild->index].second = label;
      }
      previousChild = child.get();
      queue.push_back(child.get());
    }
  }
  std::string file;
  PutU32(file, static_cast<std::uint32_t>(units.size()));
  for (const std::uint32_t unit : units) PutU32(file, unit);
  PutU32(file, static_cast<std::uint32_t>(guide.size()));
  for (const auto& [child, sibling] : guide) {
    file.push_back(static_cast<char>(child));
    file.push_back(static_cast<char>(sibling));
  }
  return file;
}

}  // namespace

LexiconFiles MakeLexiconFiles(const std::vector<std::vector<FixtureForm>>& paradigms,
                              const std::vector<FixtureWord>& words) {
  std::vector<std::string> suffixes, tags;
  // Gives the position of a string in its table, adding it if new, so equal suffixes or tags share
  // one number.
  const auto number = [](std::vector<std::string>& table, const std::string& value) {
    for (std::size_t i = 0; i < table.size(); ++i) {
      if (table[i] == value) return static_cast<std::uint16_t>(i);
    }
    table.push_back(value);
    return static_cast<std::uint16_t>(table.size() - 1);
  };
  LexiconFiles files;
  PutU16(files.paradigms, static_cast<std::uint16_t>(paradigms.size()));
  for (const std::vector<FixtureForm>& paradigm : paradigms) {
    // A paradigm is stored by columns: for two forms the length 6, then two suffix numbers, two
    // tag numbers and two prefix numbers.
    PutU16(files.paradigms, static_cast<std::uint16_t>(3 * paradigm.size()));
    for (const FixtureForm& form : paradigm) PutU16(files.paradigms, number(suffixes, form.suffix));
    for (const FixtureForm& form : paradigm) PutU16(files.paradigms, number(tags, form.tag));
    for (const FixtureForm& form : paradigm) PutU16(files.paradigms, form.prefix);
  }
  std::set<std::string> keys;
  for (const FixtureWord& word : words) {
    // The paradigm and form numbers are part of the key, so a spelling with several readings gives
    // several keys.
    keys.insert(Windows1251(word.form) + '\x01' + PayloadBytes(word.paradigm) +
                PayloadBytes(word.formIndex));
  }
  files.words = WordGraph(keys);
  // Written only now, since the loop over the paradigms fills both tables.
  files.suffixes = JsonArray(suffixes);
  files.tags = JsonArray(tags);
  return files;
}

Lexicon MakeLexicon(const LexiconFiles& files) {
  return Lexicon(files.words, files.paradigms, files.suffixes, files.tags);
}

}  // namespace lotviza::dictgen::testing
