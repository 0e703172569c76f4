// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// A compiled lexicon of a few words, written by the tests in the format the
// generator reads (Lexicon.h): the word graph as a double array with its
// guide, the paradigms, suffixes and tags.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Lexicon.h"

namespace lotviza::dictgen::testing {

struct FixtureForm {
  std::string suffix;  // UTF-8
  std::string tag;
  std::uint16_t prefix = 0;  // 0 "", 1 "по", 2 "наи"
};

struct FixtureWord {
  std::string form;  // UTF-8, small letters
  std::uint16_t paradigm = 0;
  std::uint16_t formIndex = 0;
};

struct LexiconFiles {
  std::string words, paradigms, suffixes, tags;
};

/// The four files for these paradigms (each a list of forms) and words.
LexiconFiles MakeLexiconFiles(const std::vector<std::vector<FixtureForm>>& paradigms,
                              const std::vector<FixtureWord>& words);

Lexicon MakeLexicon(const LexiconFiles& files);

}  // namespace lotviza::dictgen::testing
