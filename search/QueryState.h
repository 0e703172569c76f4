// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the user has entered so far: the letters by position, the count as
// typed, and the chosen dictionary. The window writes it on every change of
// an input box; the searches read it (and the pattern search marks empty
// slots free, see FillWildcards).
#pragma once

#include <array>
#include <string_view>

#include "ShortString.h"

namespace lotviza {

/// A letter slot: empty, "-" (any character) or one character.
using LetterSlot = ShortString<1>;

inline constexpr std::string_view AnyLetter = "-";

struct QueryState {
  /// Positions 1..10; index 0 is unused so that LetterSlots[p] is position p.
  std::array<LetterSlot, 11> LetterSlots{};
  /// The trimmed count box text, cut to 11 characters.
  ShortString<11> CountText;
  /// "dic1.txt", "dic2.txt", "dic3.txt", or empty until a dictionary is chosen.
  ShortString<11> DictionaryChoice;

  static constexpr int SlotCount = 10;

  /// position 1..9: the slot takes the first character of trim(text), or "-"
  /// when nothing is left.
  void SetLetterSlot(int position, std::string_view text);
  void SetCountText(std::string_view text);
  /// number 1..3.
  void ChooseDictionary(int number);
  /// Empties all ten slots; the count and the dictionary stay.
  void ClearQuery();
};

}  // namespace lotviza
