// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Json.h"

#include "GeneratorError.h"
#include "Text.h"

namespace lotviza::dictgen {

namespace {

// Reads a JSON array of strings in one forward pass, without building a general JSON tree. A
// single index moves over the text, and the helpers for white space and hexadecimal digits share
// it or look ahead of it. Each string is gathered byte by byte with its escapes resolved, and any
// departure from the expected shape ends in a GeneratorError through Fail, which does not return.
[[noreturn]] void Fail(std::string_view file, std::string_view what) {
  throw GeneratorError(std::string(file) + ": " + std::string(what));
}

}  // namespace

std::vector<std::string> ReadJsonStrings(std::string_view json, std::string_view file) {
  std::vector<std::string> strings;
  std::size_t i = 0;
  const auto skipSpace = [&] {
    while (i < json.size() &&
           (json[i] == ' ' || json[i] == '\n' || json[i] == '\r' || json[i] == '\t')) {
      ++i;
    }
  };
  // Takes a position and leaves `i` alone, so the caller can look at a second escape before
  // deciding to consume it.
  const auto hex4 = [&](std::size_t at) {
    if (at + 4 > json.size()) Fail(file, "a \\u escape is cut short");
    char32_t value = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
      const char c = json[k];
      value <<= 4;
      if (c >= '0' && c <= '9') {
        value |= static_cast<char32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        value |= static_cast<char32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        value |= static_cast<char32_t>(c - 'A' + 10);
      } else {
        Fail(file, "a \\u escape is not hexadecimal");
      }
    }
    return value;
  };
  skipSpace();
  if (i == json.size() || json[i] != '[') Fail(file, "not a JSON array");
  ++i;
  skipSpace();
  // The empty array is settled here because the loop below demands a string at each turn.
  if (i < json.size() && json[i] == ']') return strings;
  while (true) {
    skipSpace();
    if (i == json.size() || json[i] != '"') Fail(file, "an array item is not a string");
    ++i;
    std::string value;
    while (true) {
      if (i == json.size()) Fail(file, "a string is not closed");
      const char c = json[i++];
      if (c == '"') break;
      if (c != '\\') {
        // Bytes outside escapes are copied unchanged, so UTF-8 sequences pass through whole.
        value.push_back(c);
        continue;
      }
      if (i == json.size()) Fail(file, "a string is not closed");
      const char escaped = json[i++];
      switch (escaped) {
        case '"':
        case '\\':
        case '/':
          value.push_back(escaped);
          break;
        case 'b':
          value.push_back('\b');
          break;
        case 'f':
          value.push_back('\f');
          break;
        case 'n':
          value.push_back('\n');
          break;
        case 'r':
          value.push_back('\r');
          break;
        case 't':
          value.push_back('\t');
          break;
        case 'u': {
          char32_t code = hex4(i);
          i += 4;
          if (code >= 0xD800 && code < 0xDC00 && i + 6 <= json.size() && json[i] == '\\' &&
              json[i + 1] == 'u') {
            const char32_t low = hex4(i + 2);
            // When the second escape is no low surrogate, `i` stays before it, and the next turn
            // of the loop reads it as a character of its own.
            if (low >= 0xDC00 && low < 0xE000) {
              code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
              i += 6;
            }
          }
          value += EncodeUtf8(std::u32string_view(&code, 1));
          break;
        }
        default:
          Fail(file, "unknown escape in a string");
      }
    }
    strings.push_back(std::move(value));
    skipSpace();
    if (i < json.size() && json[i] == ',') {
      // After a comma the loop requires another string, so a comma right before the closing
      // bracket is an error.
      ++i;
      continue;
    }
    if (i < json.size() && json[i] == ']') break;
    Fail(file, "items are not separated by commas");
  }
  return strings;
}

}  // namespace lotviza::dictgen
