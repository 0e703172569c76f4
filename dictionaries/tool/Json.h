// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The one JSON shape the compiled lexicon uses: an array of strings
// (suffixes.json, gramtab-opencorpora-int.json). Strings may hold every
// escape JSON allows, \u escapes and surrogate pairs among them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lotviza::dictgen {

/// The strings of a JSON array of strings, as UTF-8. Throws GeneratorError,
/// naming `file`, when the text is anything else.
std::vector<std::string> ReadJsonStrings(std::string_view json, std::string_view file);

}  // namespace lotviza::dictgen
