// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "TestSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace lotviza::testing {

// Prepares files and a working directory for tests and collects what they compare. Between SetUp
// and TearDown a relative name given to WriteBytes or ReadAllLines resolves inside the scratch
// directory. A failed assertion in WriteBytes records the failure and leaves only WriteBytes, so
// its caller runs on.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << path;
}

std::vector<std::string> ReadAllLines(std::string_view name) {
  DictionaryReader reader;
  reader.Open(name);
  std::vector<std::string> lines;
  LineText line;
  while (!reader.AtEnd()) {
    reader.ReadLine(line);
    // Copied into a string of its own, since line is filled again by the next ReadLine.
    lines.emplace_back(line.View());
  }
  reader.Close();
  return lines;
}

std::vector<ScanPath> AvailableScanPaths() {
  std::vector<ScanPath> paths;
  for (const ScanPath path : {ScanPath::Scalar, ScanPath::Sse2, ScanPath::Avx2, ScanPath::Neon}) {
    if (ScanPathAvailable(path)) paths.push_back(path);
  }
  return paths;
}

std::string ScanPathName(const ::testing::TestParamInfo<ScanPath>& info) {
  switch (info.param) {
    case ScanPath::Scalar:
      return "Scalar";
    case ScanPath::Sse2:
      return "Sse2";
    case ScanPath::Avx2:
      return "Avx2";
    case ScanPath::Neon:
      return "Neon";
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case ScanPath::Fastest:
      break;
  }
  return "Fastest";
}

int OpenDescriptorCount() {
  int count = 0;
  // Listing the directory takes a descriptor too, which is counted, so compare two results of this
  // function.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    ++count;
  }
  return count;
}

void ScratchDirectoryTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lotviza-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  previous_ = std::filesystem::current_path();
  std::filesystem::current_path(directory_);
}

void ScratchDirectoryTest::TearDown() {
  // Leaves the directory before it is removed.
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // Gives the owner's rights back, without which remove_all could not empty a directory that a
  // test had made read-only.
  std::filesystem::permissions(directory_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

}  // namespace lotviza::testing
