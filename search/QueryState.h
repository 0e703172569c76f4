// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the user has entered so far: the letters by position, the count as
// typed, and the chosen dictionary. The window writes it on every change of
// an input box; the searches read it (and the pattern search marks empty
// slots free, see FillWildcards).
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "search/ShortString.h"

namespace lotviza {

/// A letter slot: empty, "-" (any character) or one character.
using LetterSlot = ShortString<1>;

inline constexpr std::string_view AnyLetter = "-";

/// Count items numbered from 1, as letter positions are: [p] is item p.
template <typename Item, int Count>
class ByPosition {
 public:
  Item& operator[](int position) { return items_[static_cast<std::size_t>(position - 1)]; }
  const Item& operator[](int position) const {
    return items_[static_cast<std::size_t>(position - 1)];
  }
  Item* begin() { return items_.data(); }
  Item* end() { return items_.data() + Count; }
  const Item* begin() const { return items_.data(); }
  const Item* end() const { return items_.data() + Count; }

 private:
  std::array<Item, Count> items_{};
};

struct QueryState {
  /// The letter positions a query has slots for, 1..SlotCount.
  static constexpr int SlotCount = 10;
  /// The positions the window has a box for, 1..BoxCount; the last slot
  /// is only ever marked free.
  static constexpr int BoxCount = 9;
  /// What the count box keeps, trimmed: enough for any 32-bit count.
  static constexpr std::size_t CountTextCapacity = 11;
  /// What the dictionary choice keeps: "dic1.txt" and a little room.
  static constexpr std::size_t DictionaryChoiceCapacity = 11;

  /// LetterSlots[p] is position p, 1..SlotCount.
  ByPosition<LetterSlot, SlotCount> LetterSlots;
  /// The trimmed count box text, cut to CountTextCapacity characters.
  ShortString<CountTextCapacity> CountText;
  /// "dic1.txt", "dic2.txt", "dic3.txt", or empty until a dictionary is chosen.
  ShortString<DictionaryChoiceCapacity> DictionaryChoice;

  /// position 1..BoxCount: the slot takes the first character of
  /// trim(text), or "-" when nothing is left.
  void SetLetterSlot(int position, std::string_view text);
  void SetCountText(std::string_view text);
  /// number 1..3.
  void ChooseDictionary(int number);
  /// Empties every slot; the count and the dictionary stay.
  void ClearQuery();
};

}  // namespace lotviza
