// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The searches' sink over a memo: where each appended line goes relative to
// what the memo holds (typed text included), the NUL rule, and the caret;
// the same for lines that come as a batch converted elsewhere.
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>

#include "ui/Cp1251.h"
#include "ui/MemoSink.h"
#include "ui/ResultText.h"

class MemoSinkTest : public QObject {
  Q_OBJECT

 private slots:
  void LinesStartOnALineOfTheirOwn_data();
  void LinesStartOnALineOfTheirOwn();
  void CaretEndsAfterTheLastLineAndTheMemoShowsIt();
  void ASearchLongerThanOnePieceKeepsItsLinesInOrder();
  void ASearchThatFindsNothingLeavesTheCaret();
  void WhatTheUserTypesAfterASearchCanBeUndone();
};

void MemoSinkTest::LinesStartOnALineOfTheirOwn_data() {
  QTest::addColumn<QString>("before");        // the memo's text, as typed
  QTest::addColumn<QByteArrayList>("lines");  // appended, in the core's encoding
  QTest::addColumn<QString>("after");
  const QByteArray cat("\xCA\xCE\xD2 \xEA\xEE\xF2");  // "КОТ кот"
  const QByteArray whale("\xCA\xC8\xD2");             // "КИТ"
  QTest::newRow("empty memo") << QString() << QByteArrayList{cat, whale}
                              << QStringLiteral("КОТ кот\nКИТ\n");
  QTest::newRow("an empty line") << QString() << QByteArrayList{QByteArray(), whale}
                                 << QStringLiteral("\nКИТ\n");
  QTest::newRow("below typed lines")
      << QStringLiteral("слово\n") << QByteArrayList{whale} << QStringLiteral("слово\nКИТ\n");
  QTest::newRow("after a word typed without Enter")
      << QStringLiteral("слово") << QByteArrayList{cat, whale}
      << QStringLiteral("слово\nКОТ кот\nКИТ");
  QTest::newRow("a NUL cuts the line and its line end")
      << QString() << QByteArrayList{QByteArray("AB\0CD", 5), whale} << QStringLiteral("AB\nКИТ");
  QTest::newRow("a line beginning with a NUL adds nothing")
      << QString() << QByteArrayList{QByteArray("\0CD", 3), whale} << QStringLiteral("КИТ\n");
  QTest::newRow("after typed text, a NUL line only ends the typed line")
      << QStringLiteral("слово") << QByteArrayList{QByteArray("\0CD", 3), whale}
      << QStringLiteral("слово\nКИТ\n");
}

void MemoSinkTest::LinesStartOnALineOfTheirOwn() {
  QFETCH(QString, before);
  QFETCH(QByteArrayList, lines);
  QFETCH(QString, after);
  QPlainTextEdit memo;
  memo.setPlainText(before);
  {
    // As in a search's handler: the sink is done with when the search ends.
    lotviza::MemoSink sink(memo);
    for (const QByteArray& line : lines)
      sink.AppendLine({line.constData(), std::size_t(line.size())});
  }
  QCOMPARE(memo.toPlainText(), after);

  // The lines from split on as a part's batch, converted before it is known
  // what the batch follows, give the same text.
  for (qsizetype split = 0; split <= lines.size(); ++split) {
    QPlainTextEdit batched;
    batched.setPlainText(before);
    {
      lotviza::MemoSink sink(batched);
      lotviza::ResultText piece;
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const std::string_view line(lines[i].constData(), std::size_t(lines[i].size()));
        if (i < split) {
          sink.AppendLine(line);
        } else {
          piece.Add(line);
        }
      }
      sink.Append(piece);
    }
    QCOMPARE(batched.toPlainText(), after);
  }
}

void MemoSinkTest::CaretEndsAfterTheLastLineAndTheMemoShowsIt() {
  QPlainTextEdit memo;
  memo.resize(300, 200);
  memo.setPlainText(QStringLiteral("typed by the user\nmore"));
  memo.show();
  QVERIFY(QTest::qWaitForWindowExposed(&memo));
  // The user had the caret at the start and a word selected.
  QTextCursor selection(memo.document());
  selection.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
  memo.setTextCursor(selection);
  QVERIFY(memo.textCursor().hasSelection());

  lotviza::MemoSink sink(memo);
  for (int i = 0; i < 200; ++i) sink.AppendLine("LINE " + std::to_string(i));
  sink.Finish();
  QVERIFY(!memo.textCursor().hasSelection());
  QCOMPARE(memo.textCursor().position(), memo.document()->characterCount() - 1);
  QVERIFY(memo.toPlainText().endsWith("\nLINE 199"));
  // Scrolled down to the caret, which is in full view.
  QVERIFY(memo.verticalScrollBar()->value() > 0);
  QVERIFY(memo.viewport()->rect().contains(memo.cursorRect()));
}

void MemoSinkTest::ASearchLongerThanOnePieceKeepsItsLinesInOrder() {
  // Some 200 000 characters, handed to the memo in several pieces, after a
  // word the user typed without Enter.
  QPlainTextEdit memo;
  memo.setPlainText(QStringLiteral("слово"));
  QString expected = QStringLiteral("слово");
  {
    lotviza::MemoSink sink(memo);
    for (int i = 0; i < 5000; ++i) {
      const std::string line = "\xCA\xCE\xD2 " + std::to_string(i) + std::string(30, 'x');
      sink.AppendLine(line);
      expected += u'\n' + lotviza::ToUnicode(line);
    }
    sink.AppendLine(std::string_view("\0", 1));  // ends the last line
    expected += u'\n';
    sink.AppendLine("END");
    expected += QStringLiteral("END\n");
  }
  QCOMPARE(memo.toPlainText(), expected);
}

void MemoSinkTest::ASearchThatFindsNothingLeavesTheCaret() {
  QPlainTextEdit memo;
  memo.setPlainText(QStringLiteral("typed"));
  QTextCursor start(memo.document());
  start.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
  memo.setTextCursor(start);
  { lotviza::MemoSink sink(memo); }
  QCOMPARE(memo.textCursor().selectedText(), "t");
}

void MemoSinkTest::WhatTheUserTypesAfterASearchCanBeUndone() {
  // The search's own lines are no edit to undo, but the memo takes undo
  // records again once the search is over.
  QPlainTextEdit memo;
  memo.show();
  QVERIFY(QTest::qWaitForWindowActive(&memo));
  {
    lotviza::MemoSink sink(memo);
    sink.AppendLine("\xCA\xCE\xD2 \xEA\xEE\xF2");  // "КОТ кот"
  }
  QVERIFY(!memo.document()->isUndoAvailable());
  QTest::keyClicks(&memo, "ab");
  QCOMPARE(memo.toPlainText(), QStringLiteral("КОТ кот\nab"));
  QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
  QCOMPARE(memo.toPlainText(), QStringLiteral("КОТ кот\n"));
}

QTEST_MAIN(MemoSinkTest)
#include "MemoSinkTest.moc"
