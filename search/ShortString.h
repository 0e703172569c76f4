// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Fixed-capacity byte texts and the trim shared by the whole search core.
//
// Every text of the core is a run of Windows-1251 bytes: one byte is one
// character, and lengths, positions and comparisons are in bytes. A capped
// field keeps the first characters of a longer value and silently drops the
// rest.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace lotviza {

/// A text of at most Capacity bytes, stored in place.
template <std::size_t Capacity>
class ShortString {
  static_assert(Capacity > 0 && Capacity <= 255, "the length is kept in one byte");

 public:
  ShortString() = default;
  explicit ShortString(std::string_view text) { Assign(text); }

  /// Keeps the first Capacity bytes of text.
  void Assign(std::string_view text) {
    size_ = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
    std::memcpy(bytes_.data(), text.data(), size_);
  }
  void Clear() { size_ = 0; }

  std::string_view View() const { return {bytes_.data(), size_}; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

 private:
  std::array<char, Capacity> bytes_{};
  std::uint8_t size_ = 0;
};

/// Removes every character with a code below 33 (space and all control
/// characters) from both ends; characters inside stay.
constexpr std::string_view Trim(std::string_view text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) < 33; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace lotviza
