// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "MemoSink.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "Cp1251.h"

namespace lotviza {

bool MemoSink::AtLineStart() const {
  if (!pending_.isEmpty()) return pending_.back() == u'\n';
  // The memo holds its lines as blocks: its text ends with a line end (or is
  // empty) exactly when the last block is empty.
  return memo_.document()->lastBlock().length() == 1;
}

bool MemoSink::AppendLine(std::string_view text) {
  const std::size_t nul = text.find('\0');
  const std::string_view shown = text.substr(0, nul);
  if (AtLineStart()) {
    AppendUnicode(pending_, shown);
    if (nul == std::string_view::npos) pending_ += u'\n';
  } else {
    pending_ += u'\n';
    AppendUnicode(pending_, shown);
  }
  appended_ = true;
  if (pending_.size() >= PieceLength) HandOver();
  return true;
}

void MemoSink::HandOver() {
  if (pending_.isEmpty()) return;
  QTextDocument& document = *memo_.document();
  // A search's lines are no edit to undo: without undo records (one for
  // every line) they cost less time and a lot less memory. Turning undo off
  // also forgets the user's earlier edits, so after a search there is
  // nothing to undo; it is turned on again when the sink is finished.
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(pending_);
  pending_.truncate(0);  // keeps its room for the next piece
}

void MemoSink::Finish() {
  if (!appended_) return;
  HandOver();
  appended_ = false;
  memo_.document()->setUndoRedoEnabled(true);
  QTextCursor end(memo_.document());
  end.movePosition(QTextCursor::End);
  memo_.setTextCursor(end);
  memo_.ensureCursorVisible();
}

}  // namespace lotviza
