// Shared helpers for the core's tests: a scratch directory that is also the
// working directory, files written byte for byte, and recording sinks.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Errors.h"
#include "SearchRun.h"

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

class RecordingSink : public ResultSink {
 public:
  void AppendLine(std::string_view text) override { lines.emplace_back(text); }
  std::vector<std::string> lines;
};

class RecordingPrompt : public Prompt {
 public:
  void Show(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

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
