// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// lotviza-dictgen: writes one of the program's dictionaries from its source.
//
//   lotviza-dictgen crossword LEXICON_DIR ru_RU.aff ru_RU.dic th_ru_RU_v2.dat dic1.txt
//     (LEXICON_DIR: the folder of the compiled lexicon, Lexicon.h)
//   lotviza-dictgen explanatory th_ru_RU_v2.dat dic2.txt
//   lotviza-dictgen jokes jokes.txt dic3.txt
//
// The file is written beside its final name and renamed into place, so a
// failed run never leaves a half-written dictionary that looks up to date.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "Dictionaries.h"
#include "FamousSurnames.h"
#include "GeneratorError.h"

namespace {

using namespace lotviza::dictgen;

std::ifstream OpenSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GeneratorError(path + ": cannot be opened");
  return in;
}

void WriteDictionary(const DictionaryFile& file, const std::filesystem::path& path) {
  std::filesystem::path partial = path;
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw GeneratorError(partial.string() + ": cannot be written");
    file.Write(out);
    out.close();
    if (!out) throw GeneratorError(partial.string() + ": write error");
  }
  std::filesystem::rename(partial, path);
  std::cout << path.filename().string() << ": " << file.Size() << " words\n";
}

int Usage() {
  std::cerr << "usage: lotviza-dictgen crossword LEXICON_DIR AFF DIC THESAURUS OUT\n"
               "       lotviza-dictgen explanatory THESAURUS OUT\n"
               "       lotviza-dictgen jokes SOURCE OUT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 6 && args[0] == "crossword") {
      const Lexicon lexicon = Lexicon::ReadFolder(args[1]);
      std::ifstream affixes = OpenSource(args[2]);
      std::ifstream words = OpenSource(args[3]);
      std::ifstream thesaurus = OpenSource(args[4]);
      SpellingList list;
      list.Load(affixes, args[2], words, args[3]);
      CrosswordStatistics statistics;
      WriteDictionary(
          BuildCrosswordDictionary(lexicon, list, ReadThesaurus(thesaurus, args[4]), &statistics),
          args[5]);
      std::cout << "  " << statistics.listWordsReadAsForms
                << " words of the spelling list that the lexicon reads as forms of other words\n"
                << "  " << statistics.ownSynonyms << " lines with synonyms of their own entry, "
                << statistics.listedInSynonyms << " with those of entries listing them\n"
                << "  " << statistics.famousSurnames << " of the " << FamousSurnameCount()
                << " famous surnames are surnames of the lexicon\n"
                << "  " << statistics.placeAdjectives << " adjectives of small places left out\n";
    } else if (args.size() == 3 && args[0] == "explanatory") {
      std::ifstream thesaurus = OpenSource(args[1]);
      WriteDictionary(BuildExplanatoryDictionary(ReadThesaurus(thesaurus, args[1])), args[2]);
    } else if (args.size() == 3 && args[0] == "jokes") {
      std::ifstream jokes = OpenSource(args[1]);
      WriteDictionary(BuildJokeDictionary(ReadJokes(jokes, args[1])), args[2]);
    } else {
      return Usage();
    }
  } catch (const std::exception& failure) {
    std::cerr << "lotviza-dictgen: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
