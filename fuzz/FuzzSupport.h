// What the fuzz targets share: a byte source in memory that stands in for
// read(2) under DictionaryReader, and the scratch directory the targets
// open their dictionaries in.
//
// The reader still opens a real file (an empty one in the scratch
// directory), but every byte it reads comes from the fuzz input, in reads
// of sizes the input chooses, so that every place where a read ends falls
// somewhere in a line: before a carriage return, between it and its line
// feed, on byte 26, in the middle of an over-long line.
#pragma once

#include <errno.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Reference.h"

namespace lotviza::fuzz {

inline constexpr std::size_t NeverFails = std::numeric_limits<std::size_t>::max();

struct MemorySource {
  std::string_view bytes;
  std::size_t position = 0;
  /// The read that would deliver the byte at this position fails instead.
  std::size_t failAt = NeverFails;
  int failErrno = EIO;
  /// Sizes of successive reads, repeating; 0 means as much as is asked.
  std::array<std::size_t, 4> readSizes{};
  /// Every read is first interrupted once (EINTR), to be retried.
  bool interrupt = false;

  std::size_t calls = 0;
  bool interruptNext = true;
  /// Reads asked for after the source has said end, failed or delivered
  /// byte 26.
  std::size_t readsAfterEnd = 0;
  bool ended = false;

  void Restart() {
    position = 0;
    calls = 0;
    interruptNext = true;
    readsAfterEnd = 0;
    ended = false;
  }
};

/// The one source the read function serves: a ReadFunction has no context.
inline MemorySource& Source() {
  static MemorySource source;
  return source;
}

inline ssize_t ReadFromMemory(int, void* buffer, std::size_t size) {
  MemorySource& source = Source();
  if (source.ended) ++source.readsAfterEnd;
  if (source.interrupt && source.interruptNext) {
    source.interruptNext = false;
    errno = EINTR;
    return -1;
  }
  source.interruptNext = true;
  if (source.position == source.failAt) {
    source.ended = true;
    errno = source.failErrno;
    return -1;
  }
  const std::size_t wanted = source.readSizes[source.calls++ % source.readSizes.size()];
  std::size_t count = std::min(size, source.bytes.size() - source.position);
  if (wanted != 0) count = std::min(count, wanted);
  if (source.failAt != NeverFails) count = std::min(count, source.failAt - source.position);
  std::memcpy(buffer, source.bytes.data() + source.position, count);
  // After the end, and after byte 26 has been handed over, nothing more
  // needs to be read.
  if (count == 0 || std::memchr(buffer, reference::EndOfData, count)) source.ended = true;
  source.position += count;
  return static_cast<ssize_t>(count);
}

/// A fresh directory holding empty dic1.txt and dic2.txt and no dic3.txt,
/// removed when the process exits.
inline const std::filesystem::path& ScratchDirectory() {
  static const std::filesystem::path directory = [] {
    char pattern[] = "/tmp/lotviza-fuzz-XXXXXX";
    FUZZ_CHECK(mkdtemp(pattern) != nullptr);
    const std::filesystem::path made = pattern;
    std::ofstream(made / "dic1.txt");
    std::ofstream(made / "dic2.txt");
    return made;
  }();
  static const bool cleanup = [] {
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(ScratchDirectory(), ignored);
    });
    return true;
  }();
  (void)cleanup;
  return directory;
}

/// Makes the scratch directory the working directory, so that dictionary
/// names resolve in it as the program resolves them. Called from
/// LLVMFuzzerInitialize, before libFuzzer reads its arguments: the paths
/// among them (corpus directories, inputs, artifact places) are made
/// absolute first, and crash reports go to the directory the target was
/// started in unless told otherwise.
inline void EnterScratchDirectory(int* argc, char*** argv) {
  static std::vector<std::string> arguments;
  static std::vector<char*> pointers;
  const std::filesystem::path started = std::filesystem::current_path();
  auto absolute = [&started](std::string_view path) {
    return path.empty() || path[0] == '/' ? std::string(path) : (started / path).string();
  };
  bool artifactPrefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string argument = (*argv)[i];
    if (i > 0 && !argument.empty() && argument[0] != '-') {
      argument = absolute(argument);
    } else {
      for (std::string_view flag : {"-artifact_prefix=", "-exact_artifact_path=", "-dict="}) {
        if (argument.rfind(flag, 0) != 0) continue;
        artifactPrefix = artifactPrefix || flag == "-artifact_prefix=";
        argument = std::string(flag) + absolute(std::string_view(argument).substr(flag.size()));
      }
    }
    arguments.push_back(argument);
  }
  if (!artifactPrefix) arguments.push_back("-artifact_prefix=" + started.string() + "/");
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(arguments.size());
  *argv = pointers.data();
  std::filesystem::current_path(ScratchDirectory());
}

}  // namespace lotviza::fuzz
