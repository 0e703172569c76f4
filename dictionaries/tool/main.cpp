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

// Binary mode hands the bytes over untranslated, carriage returns included.
std::ifstream OpenSource(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw GeneratorError(path + ": cannot be opened");
  return in;
}

// A failure before the rename leaves an earlier dictionary at path untouched. The partial file may
// stay behind; the next run truncates it.
void WriteDictionary(const DictionaryFile& file, const std::filesystem::path& path) {
  std::filesystem::path partial = path;
  // Appends to the name itself, "dic1.txt" becoming "dic1.txt.partial"; /= would make it a path
  // inside a folder.
  partial += ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    if (!out) throw GeneratorError(partial.string() + ": cannot be written");
    file.Write(out);
    // Buffered bytes may reach the disk only on close, so the stream is tested after it; testing
    // earlier could miss a full disk. Windows also needs the file closed before it can be renamed.
    out.close();
    if (!out) throw GeneratorError(partial.string() + ": write error");
  }
  // Replaces an existing file of that name; a failure throws filesystem_error, which main reports.
  std::filesystem::rename(partial, path);
  std::cout << path.filename().string() << ": " << file.Size() << " words\n";
}

// Status 2 tells a wrong command line from a failed run, which returns 1.
int Usage() {
  std::cerr << "usage: lotviza-dictgen crossword LEXICON_DIR AFF DIC THESAURUS DEFINITIONS_DIR "
               "NOTES OUT_CROSSWORD OUT_EXPLANATORY\n"
               "       lotviza-dictgen jokes SOURCE OUT\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    // The size is tested first, so args[0] is not touched when there are no arguments. Nine is the
    // mode, six inputs and two outputs.
    if (args.size() == 9 && args[0] == "crossword") {
      const Lexicon lexicon = Lexicon::ReadFolder(args[1]);
      std::ifstream affixes = OpenSource(args[2]);
      std::ifstream words = OpenSource(args[3]);
      std::ifstream thesaurus = OpenSource(args[4]);
      SpellingList list;
      list.Load(affixes, args[2], words, args[3]);
      const Definitions definitions = Definitions::ReadFolder(args[5]);
      // Entries left out are reported on standard error but do not fail the run.
      for (const std::string& leftOut : definitions.LeftOut()) {
        std::cerr << leftOut << '\n';
      }
      std::ifstream notesFile = OpenSource(args[6]);
      const NoteOverrides notes = ReadNoteOverrides(notesFile, args[6]);
      CrosswordStatistics statistics;
      // The thesaurus is parsed here, as an argument, so a broken one throws before either output
      // is touched. The statistics are filled through the pointer and are read only after this
      // call.
      const DictionaryFile crossword = BuildCrosswordDictionary(
          lexicon, list, ReadThesaurus(thesaurus, args[4]), definitions, notes, &statistics);
      // Put in place before the explanatory dictionary is built, so a failure in that later step
      // leaves the new crossword file beside the old explanatory one.
      WriteDictionary(crossword, args[7]);
      std::cout << "  " << crossword.DefinedCount() << " defined, " << statistics.withSynonyms
                << " with synonyms\n"
                << "  " << statistics.listWordsReadAsForms
                << " words of the spelling list that the lexicon reads as forms of other words\n"
                << "  " << statistics.famousSurnames << " of the " << FamousSurnameCount()
                << " famous surnames are surnames of the lexicon\n"
                << "  left out: " << statistics.placeAdjectives << " adjectives of small places, "
                << statistics.placesLeftOut << " places only the lexicon knows, "
                << statistics.listNamesLeftOut << " names only the spelling list knows, "
                << statistics.negatedAdjectivesLeftOut << " adjectives in не-\n"
                << "  defined headwords by field:";
      for (const auto& [field, count] : statistics.definedByField) {
        std::cout << ' ' << field << ' ' << count;
      }
      std::cout << '\n';
      // Derived from the finished crossword dictionary rather than from the sources, so it has to
      // come after it.
      WriteDictionary(BuildExplanatoryDictionary(crossword), args[8]);
    } else if (args.size() == 3 && args[0] == "jokes") {
      std::ifstream jokes = OpenSource(args[1]);
      // The jokes are read and built in full before the output is opened, so a bad source creates
      // no partial file.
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
