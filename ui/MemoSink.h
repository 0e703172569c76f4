// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The searches' ResultSink: the text of a memo (the results memo of
// MainWindow), each line on a line of its own by the rule of ResultText.
// The caret is left after the added text, and the memo scrolls to it; a
// selection there was is gone.
//
// Every edit of the memo's document costs a layout pass and a round of
// signals, so lines are gathered and handed to the memo in large pieces: one
// edit per piece, and the caret and the scrolling once, when the sink is
// finished. A search's sink is finished when it is destroyed, as the search
// ends, also when it fails, so its lines are in the memo before the failure
// is shown. While a search runs on its thread, the lines it finds come as
// ready pieces (Append), handed over and shown (Finish) as the window's
// thread takes them, at most every tenth of a second (SearchJob.cpp).
#pragma once

#include <QString>
#include <string_view>

#include "search/Sink.h"
#include "ui/ResultText.h"

class QPlainTextEdit;

namespace lotviza {

class MemoSink final : public ResultSink {
 public:
  /// The gathered text is handed over once it is this long, so that a
  /// search with many results holds no second copy of them.
  static constexpr qsizetype PieceLength = 64 * 1024;

  explicit MemoSink(QPlainTextEdit& memo) : memo_(memo) {}
  ~MemoSink() override { Finish(); }
  MemoSink(const MemoSink&) = delete;
  MemoSink& operator=(const MemoSink&) = delete;

  /// text is in the core's encoding.
  /// Always true: the memo takes every line.
  bool AppendLine(std::string_view text) override;
  /// Hands a piece of lines made elsewhere to the memo in one edit, after
  /// what the memo holds.
  void Append(ResultText& piece);

  /// Whether the memo's text ends with a line end, or is empty.
  bool AtLineStart() const;

  /// Hands the gathered lines to the memo and leaves the caret after them,
  /// in view. Does nothing when no line was appended since the last call.
  void Finish();

 private:
  void HandOver();
  void Insert(const QString& text);

  QPlainTextEdit& memo_;
  ResultText pending_;
  bool appended_ = false;
};

}  // namespace lotviza
