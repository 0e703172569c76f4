// The searches' ResultSink: the text of a memo (Memo1 of TForm1).
//
// A line starts on a line of its own: when the memo's text ends with a line
// end (or is empty) the line and a line end are added, otherwise (the user
// has typed after the last line end) a line end and the line. What is handed
// to the memo ends at its first NUL byte, so a line holding a NUL keeps only
// the part before it, without its line end. The caret is left after the
// added text, and the memo scrolls to it.
#pragma once

#include <string_view>

#include "SearchRun.h"

class QPlainTextEdit;

namespace lotviza {

class MemoSink final : public ResultSink {
 public:
  explicit MemoSink(QPlainTextEdit& memo) : memo_(memo) {}

  /// text is in the core's encoding.
  void AppendLine(std::string_view text) override;

 private:
  QPlainTextEdit& memo_;
};

}  // namespace lotviza
