// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Shared helpers for the core's tests: a scratch directory that is also the
// working directory, files written byte for byte, the scan paths this
// processor runs, and (from Recording.h, MemorySource.h and
// DictionaryModel.h, which the fuzz targets use as well) recording sinks,
// a byte source in memory and the plain model of the dictionary rules.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "MemorySource.h"
#include "Recording.h"
#include "search/Errors.h"
#include "search/LineScan.h"
#include "search/SearchRun.h"

namespace lotviza::testing {

/// Writes bytes to path exactly as given.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

/// Every line the reader yields for name, in order.
std::vector<std::string> ReadAllLines(std::string_view name);

/// Number of descriptors this process has open.
int OpenDescriptorCount();

/// A fresh directory that is the working directory for the test's duration.
class ScratchDirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::filesystem::path directory_;
  std::filesystem::path previous_;
};

/// Every version of the line scan this processor runs, the plain one first.
std::vector<ScanPath> AvailableScanPaths();

/// The name of a scan path, for the names of parameterised tests.
std::string ScanPathName(const ::testing::TestParamInfo<ScanPath>& info);

}  // namespace lotviza::testing

/// Expects statement to throw IoError with this code and message.
#define EXPECT_IO_ERROR(statement, code, message)           \
  do {                                                      \
    try {                                                   \
      statement;                                            \
      ADD_FAILURE() << #statement " did not throw IoError"; \
    } catch (const ::lotviza::IoError& error) {             \
      EXPECT_EQ(error.Code(), (code));                      \
      EXPECT_STREQ(error.what(), (message));                \
    }                                                       \
  } while (false)
