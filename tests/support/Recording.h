// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// A sink and a prompt that keep what a search hands them, for tests and
// fuzz targets alike (nothing here needs GoogleTest).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/Sink.h"

namespace lotviza::testing {

class RecordingSink : public ResultSink {
 public:
  bool AppendLine(std::string_view text) override {
    lines.emplace_back(text);
    return true;
  }
  std::vector<std::string> lines;
};

class RecordingPrompt : public Prompt {
 public:
  void Show(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

}  // namespace lotviza::testing
