// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the fuzz targets share: the byte source in memory that stands in for
// read(2) under DictionaryReader (tests/support), the choice of scan path,
// and the scratch directory the targets open their dictionaries in.
//
// The reader still opens a real file (an empty one in the scratch
// directory), but every byte it reads comes from the fuzz input, in reads
// of sizes the input chooses, so that every place where a read ends falls
// somewhere in a line: before a carriage return, between it and its line
// feed, on byte 26, in the middle of an over-long line.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "LineScan.h"
#include "MemorySource.h"
#include "Reference.h"

namespace lotviza::fuzz {

using testing::MemorySource;
using testing::NeverFails;

/// The scan path an input asks for: 0 the fastest, 1 the plain one, 2 SSE2
/// (NEON on arm64), 3 AVX2; one the processor lacks falls back to the plain
/// one.
inline ScanPath PathFromBits(unsigned bits) {
  static constexpr ScanPath paths[] = {ScanPath::Fastest, ScanPath::Scalar, ScanPath::Sse2,
                                       ScanPath::Avx2};
  ScanPath path = paths[bits & 3];
  if (path == ScanPath::Sse2 && !ScanPathAvailable(path)) path = ScanPath::Neon;
  return ScanPathAvailable(path) ? path : ScanPath::Scalar;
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
