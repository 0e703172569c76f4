// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Fuzz target: arbitrary bytes as a dictionary, read through the real
// DictionaryReader and compared, check by check, with the byte-at-a-time
// model; every line's headword is compared with the model's as well.
//
// With a scan path chosen, the lines that lie whole in the buffer are taken
// as a search takes them: found by the line scan (a probe that lets every
// line through, so that each line start must be found exactly, and byte 26
// among them) and looked at where they lie; only the line across the
// buffer's edge goes through ReadLine.
//
// Input: an 8-byte header, then the file.
//   0     flags: bit 0 the byte source fails at failAt; bit 1 that failure
//         is a broken pipe (an ordinary end) rather than EIO; bit 2 every
//         read is interrupted once (EINTR) before it delivers; bit 3 whole
//         lines are taken from the buffer, by the scan path of bits 4..5
//         (see PathFromBits)
//   1..2  failAt, little-endian, a position in the file
//   3..6  sizes of successive reads, repeating; 0 means as much as asked
//   7     lines a first pass reads before it abandons the file; the same
//         reader then reads the whole file again
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "search/DictionaryReader.h"
#include "search/Errors.h"
#include "search/LineScan.h"

namespace {

using lotviza::DictionaryReader;
using lotviza::IoError;
using lotviza::ScanPath;
namespace reference = lotviza::reference;

constexpr std::size_t HeaderSize = 8;

struct Setup {
  bool fails;
  bool failureIsError;
  std::size_t failAt;
  std::size_t firstPassLines;
  bool wholeLines;
  ScanPath path;
};

// The line starts the scan finds, each with its line end where the scan
// knows it: the first carriage return from the start on.
struct Collected {
  const char* stop;
  std::vector<const char*> starts;
};

bool Collect(void* opaque, const char* lineStart, const char* lineEnd) {
  auto& collected = *static_cast<Collected*>(opaque);
  FUZZ_CHECK(lineEnd == nullptr ||
             lineEnd == std::memchr(lineStart, '\r', collected.stop - lineStart));
  collected.starts.push_back(lineStart);
  return true;
}

// Takes the whole lines in the buffer as a search does, comparing each with
// the model; false when there are none.
bool CompareWholeLines(DictionaryReader& reader, reference::LineModel& model, const Setup& setup,
                       std::size_t& lines, std::size_t maxLines) {
  const lotviza::WholeLines whole = reader.Lines().BufferedWholeLines();
  if (whole.Empty()) return false;
  FUZZ_CHECK(whole.Stop[-1] == '\r');
  Collected collected{whole.Stop, {}};
  const char* scanned = lotviza::ScanLines(setup.path, lotviza::LineProbe{}, whole.Begin,
                                           whole.Stop, Collect, &collected);
  const std::vector<const char*>& starts = collected.starts;
  if (scanned != whole.Stop) {
    // Byte 26 among the lines: the data ends there, and the lines before
    // it are taken again.
    FUZZ_CHECK(scanned != nullptr && *scanned == 26 && starts.empty());
    reader.Lines().EndDataAt(scanned);
    return true;
  }
  FUZZ_CHECK(!starts.empty() && starts[0] == whole.Begin);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const char* end = i + 1 < starts.size() ? starts[i + 1] : whole.Resume;
    const char* lineEnd = static_cast<const char*>(std::memchr(starts[i], '\r', end - starts[i]));
    FUZZ_CHECK(lineEnd != nullptr);
    const std::string_view line(starts[i], std::min<std::size_t>(lineEnd - starts[i], 250));
    bool modelError = false;
    FUZZ_CHECK(!model.AtEnd(modelError) && !modelError);
    FUZZ_CHECK(model.ReadLine(modelError) == line && !modelError);
    FUZZ_CHECK(lotviza::ExtractHeadword(line).View() == reference::Headword(line));
    if (++lines == maxLines) {
      reader.Lines().SkipTo(end);
      return true;
    }
  }
  reader.Lines().SkipTo(whole.Resume);
  return true;
}

// Reads up to maxLines lines, comparing every check with the model. After
// a failure both go on to the end, so that the failure must be reported
// exactly once.
void ComparePass(DictionaryReader& reader, lotviza::fuzz::MemorySource& source,
                 std::string_view file, const Setup& setup, std::size_t maxLines) {
  source.Restart();
  reader.Open("dic1.txt");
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
    if (setup.wholeLines && CompareWholeLines(reader, model, setup, lines, maxLines)) continue;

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
  FUZZ_CHECK(source.readsAfterEnd == 0);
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
      .wholeLines = (data[0] & 8) != 0,
      .path = lotviza::fuzz::PathFromBits(data[0] >> 4),
  };

  lotviza::fuzz::MemorySource source;
  source.bytes = file;
  source.failAt = setup.fails ? setup.failAt : lotviza::fuzz::NeverFails;
  source.failErrno = setup.failureIsError ? EIO : EPIPE;
  source.interrupt = (data[0] & 4) != 0;
  for (std::size_t i = 0; i < source.readSizes.size(); ++i) source.readSizes[i] = data[3 + i];

  // The headword of any text, not only of lines the reader has cut.
  FUZZ_CHECK(lotviza::ExtractHeadword(file).View() == reference::Headword(file));

  DictionaryReader reader(&source);
  ComparePass(reader, source, file, setup, setup.firstPassLines);
  reader.CloseQuietly();
  FUZZ_CHECK(!reader.IsOpen());
  ComparePass(reader, source, file, setup, file.size() + 1);
  reader.Close();
  FUZZ_CHECK(!reader.IsOpen());
  return 0;
}
