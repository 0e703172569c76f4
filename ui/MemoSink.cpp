#include "MemoSink.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "Cp1251.h"

namespace lotviza {

void MemoSink::AppendLine(std::string_view text) {
  const std::size_t nul = text.find('\0');
  const bool cut = nul != std::string_view::npos;
  const std::string_view shown = text.substr(0, nul);

  QTextCursor cursor(memo_.document());
  cursor.movePosition(QTextCursor::End);
  // The memo holds its lines as blocks: its text ends with a line end
  // exactly when the last block is empty.
  const bool atLineStart = cursor.block().length() == 1;
  QString added;
  added.reserve(static_cast<qsizetype>(shown.size()) + 1);
  if (atLineStart) {
    added += ToUnicode(shown);
    if (!cut) added += u'\n';
  } else {
    added += u'\n';
    added += ToUnicode(shown);
  }
  cursor.insertText(added);
  memo_.setTextCursor(cursor);
  memo_.ensureCursorVisible();
}

}  // namespace lotviza
