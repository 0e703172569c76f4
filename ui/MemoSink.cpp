// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ui/MemoSink.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace lotviza {

bool MemoSink::AtLineStart() const {
  if (!pending_.Empty()) return pending_.AtLineStart();
  // The memo holds its lines as blocks: its text ends with a line end (or is
  // empty) exactly when the last block is empty.
  return memo_.document()->lastBlock().length() == 1;
}

bool MemoSink::AppendLine(std::string_view text) {
  if (pending_.Empty()) pending_.Follow(AtLineStart());
  pending_.Add(text);
  appended_ = true;
  if (pending_.Size() >= PieceLength) HandOver();
  return true;
}

void MemoSink::Append(ResultText& piece) {
  HandOver();
  if (piece.Empty()) return;
  piece.Follow(AtLineStart());
  Insert(piece.Text());
  appended_ = true;
}

void MemoSink::HandOver() {
  if (pending_.Empty()) return;
  Insert(pending_.Text());
  pending_.Clear();  // keeps its room for the next piece
}

void MemoSink::Insert(const QString& text) {
  if (text.isEmpty()) return;
  QTextDocument& document = *memo_.document();
  // A search's lines are no edit to undo: without undo records (one for
  // every line) they cost less time and a lot less memory. Turning undo off
  // also forgets the user's earlier edits, so after a search there is
  // nothing to undo; it is turned on again when the sink is finished.
  document.setUndoRedoEnabled(false);
  QTextCursor cursor(&document);
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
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
