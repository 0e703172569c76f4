// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Lexicon.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>

#include "GeneratorError.h"
#include "Json.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// Loads a compiled lexicon from four files and answers which lexemes a word form belongs to. The
// words are kept as one byte buffer holding a double-array graph and a guide to its children and
// siblings. A key of the graph is a form, a separator and four bytes that name a paradigm and a
// row in it; the row leads to a suffix, a tag and a prefix. The constructor checks these numbers,
// and the lookups rely on that. ForEachForm walks the whole graph, ParsesOf follows one form, and
// TagOf and NormalFormOf interpret the parses either gives.
constexpr std::string_view WordsName = "words.dawg";
constexpr std::string_view ParadigmsName = "paradigms.array";
constexpr std::string_view SuffixesName = "suffixes.json";
constexpr std::string_view TagsName = "gramtab-opencorpora-int.json";

// Paradigms name these by position, so the order is part of the file format.
constexpr std::array<std::string_view, 3> Prefixes{"", "\xEF\xEE", "\xED\xE0\xE8"};  // по, наи
constexpr char Separator = '\x01';
constexpr std::size_t PayloadSize = 4;
constexpr unsigned char SmallYe = 0xE5;  // е
constexpr unsigned char SmallYo = 0xB8;  // ё

// A unit of the graph holds its label in bits 0 to 7, these two flags in bits 8 and 9, and the
// offset to its children above them. Bit 31 marks a unit that carries a value instead of a label.
constexpr std::uint32_t HasLeafBit = 1u << 8;
constexpr std::uint32_t ExtensionBit = 1u << 9;
constexpr std::uint32_t IsLeafBit = 1u << 31;

[[noreturn]] void Fail(std::string_view file, std::string_view what) {
  throw GeneratorError(std::string(file) + ": " + std::string(what));
}

// Puts the bytes together from the lowest up, so the result does not depend on the byte order of
// the machine: 01 02 00 00 gives 513. The cast to unsigned char keeps bytes from 0x80 up from
// being sign-extended. The caller makes sure that four bytes are there.
std::uint32_t ReadU32(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
  }
  return value;
}

std::uint16_t ReadU16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

std::string ToWindows1251(std::string_view utf8, std::string_view file) {
  std::string bytes;
  for (const char32_t c : DecodeUtf8(utf8)) {
    const std::optional<unsigned char> byte = Cp1251Byte(c);
    // The separator byte is refused too, since in a key it marks where the form ends.
    if (!byte || *byte == Separator) Fail(file, "a suffix has a character outside Windows-1251");
    bytes.push_back(static_cast<char>(*byte));
  }
  return bytes;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GeneratorError(path.string() + ": cannot be opened");
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw GeneratorError(path.string() + ": read error");
  return bytes;
}

}  // namespace

// The order of the steps matters: paradigms are read last because their numbers are checked
// against the suffixes and tags. The parameter `words` is moved from, so the body reads the member
// words_ instead.
Lexicon::Lexicon(std::string words, std::string_view paradigms, std::string_view suffixesJson,
                 std::string_view tagsJson)
    : words_(std::move(words)) {
  // Eight bytes hold the two counts, one before the units and one before the guide.
  if (words_.size() < 8) Fail(WordsName, "too short for a word graph");
  unitCount_ = ReadU32(words_, 0);
  // Widening to size_t before multiplying keeps a large count from wrapping in 32 bits and
  // slipping past the size check.
  const std::size_t guideHeader = 4 + std::size_t{unitCount_} * 4;
  if (unitCount_ == 0 || guideHeader + 4 > words_.size())
    Fail(WordsName, "the units are cut short");
  guideCount_ = ReadU32(words_, guideHeader);
  guideStart_ = guideHeader + 4;
  // The guide has two bytes for each of its entries, and nothing may follow it.
  if (guideStart_ + std::size_t{guideCount_} * 2 != words_.size()) {
    Fail(WordsName, "the guide does not fill the rest of the file");
  }

  for (const std::string& suffix : ReadJsonStrings(suffixesJson, SuffixesName)) {
    suffixes_.push_back(ToWindows1251(suffix, SuffixesName));
  }
  tags_ = ReadJsonStrings(tagsJson, TagsName);

  if (paradigms.size() < 2 || paradigms.size() % 2 != 0) {
    Fail(ParadigmsName, "not a sequence of 16-bit numbers");
  }
  const std::size_t count = ReadU16(paradigms, 0);
  std::size_t at = 2;
  for (std::size_t p = 0; p < count; ++p) {
    if (at + 2 > paradigms.size()) Fail(ParadigmsName, "fewer paradigms than its count");
    const std::size_t length = ReadU16(paradigms, at);
    at += 2;
    // The length counts 16-bit numbers, three for each form. Zero is refused because NormalFormOf
    // reads row 0 of a paradigm unconditionally.
    if (length == 0 || length % 3 != 0 || at + 2 * length > paradigms.size()) {
      Fail(ParadigmsName, "paradigm " + std::to_string(p) + " has a bad length");
    }
    const std::size_t forms = length / 3;
    Paradigm paradigm;
    for (std::size_t k = 0; k < forms; ++k) {
      // The numbers stand in three columns, not row by row. With length 6 there are two forms:
      // suffixes at bytes 0 and 2, tags at 4 and 6, prefixes at 8 and 10.
      const std::uint16_t suffix = ReadU16(paradigms, at + 2 * k);
      const std::uint16_t tag = ReadU16(paradigms, at + 2 * (forms + k));
      const std::uint16_t prefix = ReadU16(paradigms, at + 2 * (2 * forms + k));
      // TagOf and NormalFormOf index with these numbers unchecked, which this test makes possible.
      if (suffix >= suffixes_.size() || tag >= tags_.size() || prefix >= Prefixes.size()) {
        Fail(ParadigmsName,
             "paradigm " + std::to_string(p) + " names a missing suffix, tag or prefix");
      }
      paradigm.suffixes.push_back(suffix);
      paradigm.tags.push_back(tag);
      paradigm.prefixes.push_back(prefix);
    }
    paradigms_.push_back(std::move(paradigm));
    at += 2 * length;
  }
  if (at != paradigms.size()) Fail(ParadigmsName, "data after the last paradigm");
}

Lexicon Lexicon::ReadFolder(const std::filesystem::path& folder) {
  return Lexicon(ReadWholeFile(folder / WordsName), ReadWholeFile(folder / ParadigmsName),
                 ReadWholeFile(folder / SuffixesName), ReadWholeFile(folder / TagsName));
}

// The index has to be below unitCount_; Follow checks this before it reads a target unit.
std::uint32_t Lexicon::Unit(std::uint32_t index) const {
  return ReadU32(words_, 4 + std::size_t{index} * 4);
}

// Takes one step down the graph, or returns Missing when no child has this label.
std::uint32_t Lexicon::Follow(std::uint32_t index, unsigned char label) const {
  const std::uint32_t unit = Unit(index);
  // The extension bit shifted right by 6 is 8, so a flagged offset is scaled by 256: a stored 5
  // means 5 without the flag and 1280 with it.
  const std::uint32_t offset = (unit >> 10) << ((unit & ExtensionBit) >> 6);
  const std::uint32_t next = index ^ offset ^ label;
  // Any label leads to some index, so the target has to confirm it by carrying the same label.
  // Including bit 31 in the mask rules out value units.
  if (next >= unitCount_ || (Unit(next) & (IsLeafBit | 0xFF)) != label) return Missing;
  return next;
}

bool Lexicon::HasLeaf(std::uint32_t index) const { return (Unit(index) & HasLeafBit) != 0; }

// The guide holds a pair of bytes for each unit: the label of its first child, then that of its
// next sibling. Zero means there is none, and so does an index beyond the guide.
unsigned char Lexicon::GuideChild(std::uint32_t index) const {
  if (index >= guideCount_) return 0;
  return static_cast<unsigned char>(words_[guideStart_ + 2 * std::size_t{index}]);
}

unsigned char Lexicon::GuideSibling(std::uint32_t index) const {
  if (index >= guideCount_) return 0;
  return static_cast<unsigned char>(words_[guideStart_ + 2 * std::size_t{index} + 1]);
}

LexiconParse Lexicon::ParseOfPayload(std::string_view payload) const {
  const auto byte = [payload](std::size_t k) {
    return static_cast<unsigned>(static_cast<unsigned char>(payload[k]));
  };
  // Each number is spread over two bytes, seven bits in each above the lowest bit. The xor clears
  // a set lowest bit, so shifting by 6 puts the high part at bit 7: bytes 0x03 and 0x0B give (2 <<
  // 6) + 5 = 133.
  const unsigned paradigm = ((byte(0) ^ 1u) << 6) + (byte(1) >> 1);
  const unsigned form = ((byte(2) ^ 1u) << 6) + (byte(3) >> 1);
  if (paradigm >= paradigms_.size() || form >= paradigms_[paradigm].tags.size()) {
    Fail(WordsName, "a word names a missing paradigm or form");
  }
  return {static_cast<std::uint16_t>(paradigm), static_cast<std::uint16_t>(form)};
}

// Calls `visit` once for each stored parse, so a form with several parses comes several times. The
// view passed to it points into the key buffer, which changes as the walk goes on; a visitor that
// keeps the form has to copy it.
void Lexicon::ForEachForm(const std::function<void(std::string_view, LexiconParse)>& visit) const {
  // Depth first along the guide, the key built in one buffer.
  struct Frame {
    std::uint32_t index;
    bool entered;
  };
  std::string key;
  std::vector<Frame> stack{{0, false}};
  while (!stack.empty()) {
    Frame& frame = stack.back();
    if (!frame.entered) {
      frame.entered = true;
      if (HasLeaf(frame.index)) {
        // The length is tested first so that the subtraction cannot wrap. In a key of 8 bytes the
        // separator is at 8 - 4 - 1 = 3, after a form of three letters.
        if (key.size() <= PayloadSize || key[key.size() - PayloadSize - 1] != Separator) {
          Fail(WordsName, "a key without a parse");
        }
        const std::string_view whole(key);
        visit(whole.substr(0, key.size() - PayloadSize - 1),
              ParseOfPayload(whole.substr(key.size() - PayloadSize)));
      }
      const unsigned char child = GuideChild(frame.index);
      if (child != 0) {
        const std::uint32_t next = Follow(frame.index, child);
        if (next == Missing) Fail(WordsName, "the guide names a missing child");
        key.push_back(static_cast<char>(child));
        // Growing the stack may move its frames, so `frame` must not be used after this.
        stack.push_back({next, false});
      }
      continue;
    }
    // Done with this node and its children: on to its next sibling.
    const unsigned char sibling = GuideSibling(frame.index);
    stack.pop_back();
    // The root added no byte to the key, so the walk ends before one is removed for it.
    if (stack.empty()) break;
    key.pop_back();
    if (sibling != 0) {
      // A sibling is reached from the common parent, which is on top of the stack after the pop;
      // its label takes the place of the byte just removed.
      const std::uint32_t next = Follow(stack.back().index, sibling);
      if (next == Missing) Fail(WordsName, "the guide names a missing sibling");
      key.push_back(static_cast<char>(sibling));
      stack.push_back({next, false});
    }
  }
}

// Starts at the node behind the separator and adds each parse found below it to `parses`.
void Lexicon::CollectParses(std::uint32_t index, std::vector<LexiconParse>& parses) const {
  // Below the separator every key is a payload of four bytes.
  std::string payload;
  const std::function<void(std::uint32_t)> walk = [&](std::uint32_t node) {
    if (HasLeaf(node) && payload.size() == PayloadSize) {
      const LexiconParse parse = ParseOfPayload(payload);
      // Spellings with е and with ё may lead to the same parse, which is kept once.
      if (std::find(parses.begin(), parses.end(), parse) == parses.end()) parses.push_back(parse);
    }
    // Bounds the recursion at four levels, whatever the graph holds.
    if (payload.size() >= PayloadSize) return;
    for (unsigned char label = GuideChild(node); label != 0;) {
      const std::uint32_t child = Follow(node, label);
      if (child == Missing) Fail(WordsName, "the guide names a missing child");
      payload.push_back(static_cast<char>(label));
      walk(child);
      payload.pop_back();
      // The next label comes from the child just visited, as the guide keeps siblings with the
      // child rather than the parent.
      label = GuideSibling(child);
    }
  };
  walk(index);
}

// Looks a form up letter by letter and returns its parses, or an empty vector when the graph lacks
// it. An е in the form also matches a stored ё, but a written ё matches only itself.
std::vector<LexiconParse> Lexicon::ParsesOf(std::string_view form) const {
  std::vector<LexiconParse> parses;
  const std::function<void(std::size_t, std::uint32_t)> walk = [&](std::size_t at,
                                                                   std::uint32_t node) {
    if (at == form.size()) {
      const std::uint32_t payload = Follow(node, Separator);
      if (payload != Missing) CollectParses(payload, parses);
      return;
    }
    const auto byte = static_cast<unsigned char>(form[at]);
    // A separator inside the form would lead the walk from the letters into the payload bytes.
    if (byte == Separator) return;
    if (const std::uint32_t next = Follow(node, byte); next != Missing) walk(at + 1, next);
    // Both branches are followed, so parses of the spelling with е come before those with ё at the
    // same place.
    if (byte == SmallYe) {
      if (const std::uint32_t next = Follow(node, SmallYo); next != Missing) walk(at + 1, next);
    }
  };
  walk(0, 0);
  return parses;
}

// The parse has to come from this lexicon, as its numbers are not checked again. The view refers
// to the stored tags and must not outlive them.
std::string_view Lexicon::TagOf(LexiconParse parse) const {
  return tags_[paradigms_[parse.paradigm].tags[parse.form]];
}

// Replaces the prefix and suffix of the parsed form by those of row 0 and keeps the stem between
// them. If "книгами" has the suffix "ами" and row 0 has "а", the stem "книг" gives "книга". The
// stem is copied as written, so an е standing there for ё stays е.
std::string Lexicon::NormalFormOf(std::string_view form, LexiconParse parse) const {
  // The form may write е for the ё of its prefix or suffix, as ParsesOf allows.
  const auto sameLetters = [](std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      const auto ux = static_cast<unsigned char>(x), uy = static_cast<unsigned char>(y);
      return ux == uy || (ux == SmallYe && uy == SmallYo) || (ux == SmallYo && uy == SmallYe);
    });
  };
  const Paradigm& paradigm = paradigms_[parse.paradigm];
  const std::string_view prefix = Prefixes[paradigm.prefixes[parse.form]];
  const std::string_view suffix = suffixes_[paradigm.suffixes[parse.form]];
  // The length test goes first: the prefix and suffix may not overlap, and the subtractions here
  // and below would wrap on a shorter form.
  if (form.size() < prefix.size() + suffix.size() ||
      !sameLetters(form.substr(0, prefix.size()), prefix) ||
      !sameLetters(form.substr(form.size() - suffix.size()), suffix)) {
    return std::string(form);  // not made by its paradigm; itself at best
  }
  std::string normal(Prefixes[paradigm.prefixes[0]]);
  normal += form.substr(prefix.size(), form.size() - prefix.size() - suffix.size());
  normal += suffixes_[paradigm.suffixes[0]];
  return normal;
}

// Compares whole grammemes, so one that is merely part of a longer one does not match.
bool TagHas(std::string_view tag, std::string_view grammeme) {
  const std::vector<std::string_view> grammemes = SplitAt(tag, std::string_view(", "));
  return std::find(grammemes.begin(), grammemes.end(), grammeme) != grammemes.end();
}

}  // namespace lotviza::dictgen
