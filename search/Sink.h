// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The search core's outward interface: where the lines found go
// (ResultSink), how a message reaches the user (Prompt), and a batch of
// lines gathered on one thread to be handed over on another (LineBatch).
//
// The caller hands these in; the core never shows anything itself. This
// header includes nothing else of the core, so that the window and the
// tests can speak to the core through it alone.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lotviza {

/// Lines kept one after another in one piece of memory, to be handed over
/// at once. A sink makes the kind it takes best (the window's converts each
/// line to its own text as it comes).
class LineBatch {
 public:
  virtual ~LineBatch() = default;
  /// Keeps line as the batch's new last line.
  virtual void Add(std::string_view line) = 0;
};

/// A LineBatch of bytes: the lines' text one after another, and where each
/// ends.
class ByteLineBatch final : public LineBatch {
 public:
  void Add(std::string_view line) override {
    text_ += line;
    ends_.push_back(text_.size());
  }
  std::size_t Size() const { return ends_.size(); }
  std::string_view Line(std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

/// Where the lines found go, one after another.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  /// Adds text as a new last line; false asks the run to stop at once.
  virtual bool AppendLine(std::string_view text) = 0;

  /// An empty batch for lines that another thread finds (a part of a large
  /// file, on a worker), to be handed back to AppendBatch. Called from any
  /// thread; the batch is filled on one thread at a time.
  virtual std::unique_ptr<LineBatch> MakeBatch() { return std::make_unique<ByteLineBatch>(); }
  /// Adds the lines of batch, one that MakeBatch made, as new last lines,
  /// on the thread that calls AppendLine; false asks the run to stop.
  virtual bool AppendBatch(std::unique_ptr<LineBatch> batch) {
    const auto& lines = static_cast<const ByteLineBatch&>(*batch);
    for (std::size_t i = 0; i < lines.Size(); ++i) {
      if (!AppendLine(lines.Line(i))) return false;
    }
    return true;
  }
};

/// Shows a message and returns once the user has acknowledged it.
class Prompt {
 public:
  virtual ~Prompt() = default;
  virtual void Show(std::string_view text) = 0;
};

}  // namespace lotviza
