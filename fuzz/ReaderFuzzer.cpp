// Fuzz target: arbitrary bytes as a dictionary, read through the real
// DictionaryReader and compared, check by check, with the byte-at-a-time
// model; every line's headword is compared with the model's as well.
//
// Input: an 8-byte header, then the file.
//   0     flags: bit 0 the byte source fails at failAt; bit 1 that failure
//         is a broken pipe (an ordinary end) rather than EIO; bit 2 every
//         read is interrupted once (EINTR) before it delivers
//   1..2  failAt, little-endian, a position in the file
//   3..6  sizes of successive reads, repeating; 0 means as much as asked
//   7     lines a first pass reads before it abandons the file; the same
//         reader then reads the whole file again
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "DictionaryReader.h"
#include "Errors.h"
#include "FuzzSupport.h"
#include "Reference.h"

namespace {

using lotviza::DictionaryReader;
using lotviza::IoError;
using lotviza::fuzz::Source;
namespace reference = lotviza::reference;

constexpr std::size_t HeaderSize = 8;

struct Setup {
  bool fails;
  bool failureIsError;
  std::size_t failAt;
  std::size_t firstPassLines;
};

// Reads up to maxLines lines, comparing every check with the model. After
// a failure both go on to the end, so that the failure must be reported
// exactly once.
void ComparePass(DictionaryReader& reader, std::string_view file, const Setup& setup,
                 std::size_t maxLines) {
  Source().Restart();
  static const std::string path = lotviza::fuzz::ScratchDirectory() / "dic1.txt";
  reader.Open(path);
  reference::LineModel model(file, setup.fails ? setup.failAt : lotviza::fuzz::NeverFails,
                             setup.failureIsError);
  lotviza::LineText line;
  std::size_t lines = 0;
  for (;;) {
    bool modelError = false;
    const bool modelEnd = model.AtEnd(modelError);
    bool error = false;
    bool end = false;
    try {
      end = reader.AtEnd();
    } catch (const IoError&) {
      error = true;
    }
    FUZZ_CHECK(error == modelError);
    if (error) continue;
    FUZZ_CHECK(end == modelEnd);
    if (end || lines == maxLines) break;

    const std::string expected = model.ReadLine(modelError);
    error = false;
    try {
      reader.ReadLine(line);
    } catch (const IoError&) {
      error = true;
    }
    ++lines;
    FUZZ_CHECK(error == modelError);
    // The line collected before a failure is still the model's.
    FUZZ_CHECK(line.View() == expected);
    FUZZ_CHECK(lotviza::ExtractHeadword(line.View()).View() == reference::Headword(expected));
  }
  FUZZ_CHECK(Source().readsAfterEnd == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < HeaderSize) return -1;
  const std::string_view file(reinterpret_cast<const char*>(data) + HeaderSize, size - HeaderSize);
  const Setup setup{
      .fails = (data[0] & 1) != 0,
      .failureIsError = (data[0] & 2) == 0,
      .failAt = static_cast<std::size_t>(data[1] | data[2] << 8),
      .firstPassLines = data[7],
  };

  auto& source = Source();
  source.bytes = file;
  source.failAt = setup.fails ? setup.failAt : lotviza::fuzz::NeverFails;
  source.failErrno = setup.failureIsError ? EIO : EPIPE;
  source.interrupt = (data[0] & 4) != 0;
  for (std::size_t i = 0; i < source.readSizes.size(); ++i) source.readSizes[i] = data[3 + i];

  // The headword of any text, not only of lines the reader has cut.
  FUZZ_CHECK(lotviza::ExtractHeadword(file).View() == reference::Headword(file));

  DictionaryReader reader(lotviza::fuzz::ReadFromMemory);
  ComparePass(reader, file, setup, setup.firstPassLines);
  reader.CloseQuietly();
  FUZZ_CHECK(!reader.IsOpen());
  ComparePass(reader, file, setup, file.size() + 1);
  reader.Close();
  FUZZ_CHECK(!reader.IsOpen());
  return 0;
}
