// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The window under input it was not made for: 100 000 characters pasted into
// a box, control characters and characters outside Windows-1251 in every
// box, a chosen dictionary that is missing, a thousand searches in a row.
// Nothing may crash; every failure shows its message in the ErrorBox; no
// line already in the memo is lost.
//
// Every test has a fresh, shown and active MainWindow (FormTest), working in a
// temporary directory that holds dic1.txt only.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

#include "FormTest.h"
#include "ModalBoxes.h"
#include "ui/ApplicationTitle.h"
#include "ui/Cp1251.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

namespace {

// What the two searches find in it with a count of 5 and К in letterBox1.
const QStringList FoundByCount = {Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]};
const QStringList FoundByPattern = {Dictionary1[0], Dictionary1[2], Dictionary1[4]};

const QString NotAnInteger = QStringLiteral("'%1' is not a valid integer value.");
const QString FileNotFound = QStringLiteral("File not found.");

}  // namespace

class WindowFaultTest : public FormTest {
  Q_OBJECT

 public:
  WindowFaultTest() : FormTest(Dictionary1) {}

 private slots:
  void HugePasteIntoABox_data();
  void HugePasteIntoABox();
  void StrayCharactersInEveryBox_data();
  void StrayCharactersInEveryBox();
  void ChosenDictionaryMissingOrGone();
  void ThousandSearchesInARowKeepEveryLine();

 private:
  QPushButton* ByCount() { return Find<QPushButton>("countSearchButton"); }
  QPushButton* ByPattern() { return Find<QPushButton>("patternSearchButton"); }
  QString CountText() const { return lotviza::ToUnicode(form_->Query().CountText.View()); }
  // The memo's lines; a final line end opens no line of its own.
  QStringList MemoLines() {
    QStringList lines = Results()->toPlainText().split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
  }
  // Pastes text with the keyboard into box, through the clipboard.
  void Paste(QLineEdit* box, const QString& text) {
    QApplication::clipboard()->setText(text);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  }
  void ChooseDictionary(int number) {
    QTest::mouseClick(Find<QRadioButton>(QStringLiteral("dictionary%1Button").arg(number)),
                      Qt::LeftButton);
  }
  QStringList ErrorTexts(const ModalBoxes& boxes) const {
    QStringList texts;
    for (const SeenBox& box : boxes.Seen()) {
      if (box.icon == QMessageBox::Critical) texts.append(box.text);
    }
    return texts;
  }
};

void WindowFaultTest::HugePasteIntoABox_data() {
  QTest::addColumn<int>("box");  // 1 the count box, 2..10 the letter boxes
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("kept");          // the slot, or the count text
  QTest::addColumn<QStringList>("errors");    // after both searches
  QTest::addColumn<QStringList>("appended");  // by both searches
  const int n = 100'000;
  const QString k = QStringLiteral("К");
  // A letter box changes the pattern only; the search by count finds the
  // same lines whatever the letters.
  QTest::newRow("letters into letterBox1")
      << 2 << QString(n, QChar(0x416)) << QStringLiteral("Ж") << QStringList() << FoundByCount;
  QTest::newRow("spaces and a letter into letterBox5")
      << 6 << QString(n - 1, u' ') + QStringLiteral("Я") << QStringLiteral("Я") << QStringList()
      << FoundByCount;
  QTest::newRow("spaces into letterBox9")
      << 10 << QString(n, u' ') << "-" << QStringList() << FoundByCount + FoundByCount;
  QTest::newRow("digits into the count box")
      << 1 << QString(n, u'7') << "77777777777"
      << QStringList{NotAnInteger.arg("77777777777"), NotAnInteger.arg("77777777777")}
      << QStringList();
  QTest::newRow("letters into the count box")
      << 1 << QString(n, k[0]) << QString(11, k[0])
      << QStringList{NotAnInteger.arg(QString(11, k[0])), NotAnInteger.arg(QString(11, k[0]))}
      << QStringList();
  QTest::newRow("a count between spaces") << 1 << QString(n / 2, u' ') + "5" + QString(n / 2, u' ')
                                          << "5" << QStringList() << FoundByCount + FoundByCount;
}

void WindowFaultTest::HugePasteIntoABox() {
  QFETCH(int, box);
  QFETCH(QString, text);
  QFETCH(QString, kept);
  QFETCH(QStringList, errors);
  QFETCH(QStringList, appended);
  ModalBoxes boxes;
  ChooseDictionary(1);
  if (box != 1) CountBox()->setText("5");

  QLineEdit* pasted = box == 1 ? CountBox() : LetterBox(box - 1);
  Paste(pasted, text);
  // The box has no length limit: it holds all of it.
  QCOMPARE(pasted->text().size(), text.size());
  QCOMPARE(box == 1 ? CountText() : Slot(box - 1), kept);

  Results()->setPlainText("earlier line\n");
  Search(ByCount());
  Search(ByPattern());
  QCOMPARE(ErrorTexts(boxes), errors);
  QCOMPARE(MemoLines(), QStringList{"earlier line"} + appended);
}

void WindowFaultTest::StrayCharactersInEveryBox_data() {
  QTest::addColumn<QString>("text");   // put into every box
  QTest::addColumn<QString>("slot");   // each letter slot afterwards
  QTest::addColumn<QString>("count");  // the count text afterwards
  QTest::newRow("control characters around a letter outside the code page")
      << QStringLiteral("\x01\x02\tä\x7F") << "?" << QStringLiteral("?\x7F");
  QTest::newRow("NUL before a letter")
      << QString(QChar(0)) + QStringLiteral("Ж") << QStringLiteral("Ж") << QStringLiteral("Ж");
  QTest::newRow("NUL inside") << QStringLiteral("Ж") + QChar(0) + QStringLiteral("5")
                              << QStringLiteral("Ж") << QStringLiteral("Ж") + QChar(0) + "5";
  QTest::newRow("an emoji, one character of two code units")
      << QStringLiteral("😀Ж") << "?" << QStringLiteral("?Ж");
  QTest::newRow("a lone surrogate") << QString(QChar(0xD800)) << "?"
                                    << "?";
  QTest::newRow("no-break space, which the code page holds")
      << QStringLiteral("\u00A05") << QStringLiteral("\u00A0") << QStringLiteral("\u00A05");
  QTest::newRow("nothing but line ends and tabs")
      << QStringLiteral("\r\n\t\v\f\r") << "-" << QString();
  QTest::newRow("separators outside the code page")
      << QStringLiteral("\u2028\u200B\uFEFF") << "?" << QStringLiteral("???");
}

void WindowFaultTest::StrayCharactersInEveryBox() {
  QFETCH(QString, text);
  QFETCH(QString, slot);
  QFETCH(QString, count);
  ModalBoxes boxes;
  ChooseDictionary(1);
  Results()->setPlainText("earlier line");
  CountBox()->setText(text);
  for (int position = 1; position <= 9; ++position) LetterBox(position)->setText(text);
  for (int position = 1; position <= 9; ++position) QCOMPARE(Slot(position), slot);
  QCOMPARE(CountText(), count);

  Search(ByCount());
  Search(ByPattern());
  // Each search shows one box: the count's failure, or, with no count left,
  // the prompt (and then finds nothing).
  QCOMPARE(boxes.Seen().size(), 2);
  const QStringList errors = ErrorTexts(boxes);
  QCOMPARE(errors.size(), count.isEmpty() ? 0 : 2);
  // The whole message, also past a NUL or a control character in the count.
  for (const QString& error : errors) QCOMPARE(error, NotAnInteger.arg(count));
  QCOMPARE(MemoLines(), QStringList{"earlier line"});
}

void WindowFaultTest::ChosenDictionaryMissingOrGone() {
  ModalBoxes boxes;
  CountBox()->setText("5");
  Results()->setPlainText("earlier line\n");

  // dic3.txt was never there.
  ChooseDictionary(3);
  Search(ByCount());
  Search(ByPattern());
  QCOMPARE(ErrorTexts(boxes), (QStringList{FileNotFound, FileNotFound}));

  // dic2.txt is a folder.
  QVERIFY(QDir().mkdir("dic2.txt"));
  ChooseDictionary(2);
  Search(ByCount());
  QCOMPARE(ErrorTexts(boxes).last(), QStringLiteral("File access denied."));

  // dic1.txt goes away after it was chosen and searched, then comes back.
  ChooseDictionary(1);
  Search(ByCount());
  QVERIFY(QFile::remove("dic1.txt"));
  Search(ByCount());
  QCOMPARE(ErrorTexts(boxes).size(), 4);
  QCOMPARE(ErrorTexts(boxes).last(), FileNotFound);
  WriteDictionary("dic1.txt", {QStringLiteral("ОМЕГА последняя")});
  Search(ByCount());

  QCOMPARE(ErrorTexts(boxes).size(), 4);
  QCOMPARE(MemoLines(), QStringList{"earlier line"} + FoundByCount +
                            QStringList{QStringLiteral("ОМЕГА последняя")});
  QVERIFY(QDir().rmdir("dic2.txt"));
}

void WindowFaultTest::ThousandSearchesInARowKeepEveryLine() {
  ModalBoxes boxes;
  ChooseDictionary(1);
  CountBox()->setText("5");
  LetterBox(1)->setText(QStringLiteral("К"));
  // The user's own words, without a line end: the first result goes below.
  Results()->setPlainText(QStringLiteral("мои заметки"));

  QStringList expected{QStringLiteral("мои заметки")};
  QStringList errors;
  for (int search = 0; search < 1000; ++search) {
    // Every hundredth search fails on its count and appends nothing.
    const bool failing = search % 100 == 99;
    if (failing) CountBox()->setText("5x");
    if (search % 2 == 0) {
      ByCount()->click();
      WaitForSearch();
      if (!failing) expected += FoundByCount;
    } else {
      ByPattern()->click();
      WaitForSearch();
      if (!failing) expected += FoundByPattern;
    }
    if (failing) {
      errors.append(NotAnInteger.arg("5x"));
      CountBox()->setText("5");
    }
  }
  QCOMPARE(ErrorTexts(boxes), errors);
  QCOMPARE(MemoLines().size(), expected.size());
  QCOMPARE(MemoLines(), expected);
}

QTEST_MAIN(WindowFaultTest)
#include "WindowFaultTest.moc"
