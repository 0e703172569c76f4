// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The one failure of the dictionary generator: a source that is not in the
// form expected, or a file that cannot be read or written. The message names
// the file and, where it helps, the line.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace lotviza::dictgen {

class GeneratorError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// "name:line: what", the way compilers report, so an editor can jump there.
[[noreturn]] inline void FailAt(std::string_view name, std::size_t line, std::string_view what) {
  throw GeneratorError(std::string(name) + ":" + std::to_string(line) + ": " + std::string(what));
}

}  // namespace lotviza::dictgen
