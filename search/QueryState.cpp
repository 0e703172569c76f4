// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "search/QueryState.h"

#include <stdexcept>

#include "search/Format.h"

namespace lotviza {

// Keeps entered text trimmed and cut to each field's capacity; a position or number out of range
// throws before anything is stored.
void QueryState::SetLetterSlot(int position, std::string_view text) {
  if (position < 1 || position > BoxCount) throw std::out_of_range("letter slot position");
  const std::string_view trimmed = Trim(text);
  LetterSlots[position].Assign(trimmed.empty() ? AnyLetter : trimmed);
}

void QueryState::SetCountText(std::string_view text) { CountText.Assign(Trim(text)); }

void QueryState::ChooseDictionary(int number) {
  if (number < 1 || number > 3) throw std::out_of_range("dictionary number");
  DictionaryChoice.Assign(format::DictionaryFileNames[number - 1]);
}

void QueryState::ClearQuery() {
  // All ten slots, also the one past BoxCount, become empty, not "-"; FillWildcards marks those
  // within the count free in its copy.
  for (LetterSlot& slot : LetterSlots) slot.Clear();
}

}  // namespace lotviza
