// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Surnames that crosswords and scanwords ask for again and again: writers
// and poets, composers, painters, scientists and inventors, explorers,
// statesmen and generals, actors and directors, singers, dancers and
// athletes of wide fame, Russian and foreign, spelt as Russian crosswords
// spell them. The crossword dictionary takes a surname of the lexicon when
// the spelling list or the thesaurus knows it, or when it is on this list
// (ТОЛСТОЙ, ЕСЕНИН, БУНИН are in neither source). A woman's surname
// (АХМАТОВА, ЦВЕТАЕВА) is the feminine of a surname lexeme of the lexicon,
// taken with the lexicon's note.
#pragma once

#include <cstddef>
#include <string>

namespace lotviza::dictgen {

/// True when a headword (Windows-1251 capitals) is on the list.
bool IsFamousSurname(const std::string& headword);

/// How many surnames the list holds.
std::size_t FamousSurnameCount();

}  // namespace lotviza::dictgen
