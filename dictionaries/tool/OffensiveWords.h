// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The words a solver should know to be obscene or a slur before using them.
// The lexicon marks colloquial and slang words but not these, so the
// crossword dictionary keeps its own short list: each word stays findable,
// with «бран.» (obscene) or «оскорб.» (a slur) in its note. A word that is a
// slur in one meaning only (хохол, a forelock too) says so.
#pragma once

#include <string>
#include <vector>

#include "Note.h"

namespace lotviza::dictgen {

/// The labels for a headword (Windows-1251 capitals); none for most words.
std::vector<Label> OffensiveLabels(const std::string& headword);

}  // namespace lotviza::dictgen
