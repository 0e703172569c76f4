// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The window while a search waits on its input: one search at a time,
// whatever asks for another; what the user does meanwhile handled afterwards,
// in order; closing ends the program's event loop at once.
//
// The searches read standard input (no dictionary chosen), a pipe that
// brings the first lines at once and the rest when the test says so.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "Cp1251.h"
#include "FormTest.h"
#include "ModalBoxes.h"
#include "SlowInput.h"
#include "ui/MainWindow.h"

namespace {

QString Lines(const QStringList& lines) { return lines.join(u'\n') + u'\n'; }

// What the search by five letters finds in Dictionary1, in order.
const QString FoundByCount =
    Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});

}  // namespace

class BusyTest : public FormTest {
  Q_OBJECT

 public:
  BusyTest() : FormTest(Dictionary1) {}

 private slots:
  void AccessibilityActionsWaitForTheSearch();
  void AccessibilityFocusMovesInItsTurn();
  void AccessibilityFocusInAnInactiveWindowMovesInItsTurn();
  void HeldChoiceAndSearchClickTakeEffectInOrder_data();
  void HeldChoiceAndSearchClickTakeEffectInOrder();
  void ContextMenuOpensOnlyAfterTheSearch();
  void WheelScrollsOnlyAfterTheSearch();
  void DropIsRefusedWhileBusy();
  void HeldSearchRunsBeforeALaterChangeOfTheCount();
  void HeldTypingKeepsItsBoxesBeforeALaterFocusMove();
  void HeldTypingAndSearchesRunBeforeALaterPress();
  void BusyCursorUntilTheHeldInputIsHandled();
  void ClosingEndsTheEventLoopAtOnce_data();
  void ClosingEndsTheEventLoopAtOnce();

 private:
  // Starts the search by five letters on the slow standard input, and waits
  // until the first lines are in the memo.
  void StartSlowSearch() {
    CountBox()->setText("5");
    QTest::mouseClick(Find("countSearchButton"), Qt::LeftButton);
    QVERIFY(form_->IsBusy());
    QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[0], Dictionary1[2]}));
  }
  // A click as the window system brings it: to the window, where the
  // control lies.
  void ClickInWindow(QWidget* control) {
    QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      control->mapTo(form_.get(), control->rect().center()));
  }
  // A letter typed as the window system hands it to the window, which
  // passes it to the control with the focus.
  void TypeInWindow(QChar letter) {
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent key(type, letter.unicode(), Qt::NoModifier, QString(letter));
      QCoreApplication::sendEvent(form_->windowHandle(), &key);
    }
  }
  // Calls act once, from the event loop, as soon as signal first fires:
  // right after the search, while input held during it is handed on.
  template <typename Signal>
  void OnFirst(const typename QtPrivate::FunctionPointer<Signal>::Object* sender, Signal signal,
               std::function<void()> act) {
    connect(
        sender, signal, form_.get(), [this, act] { QTimer::singleShot(0, form_.get(), act); },
        Qt::SingleShotConnection);
  }
  QString DictionaryChoice() const {
    return lotviza::ToUnicode(form_->Query().DictionaryChoice.View());
  }
};

void BusyTest::AccessibilityActionsWaitForTheSearch() {
  // A screen reader's press is no input event: it comes as a click of the
  // button. With К in box 1 a pattern search run beside the first would
  // read the rest of the pipe itself and keep ТОСКА from the memo.
  LetterBox(1)->setText(QStringLiteral("К"));
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  QAccessibleInterface* button = QAccessible::queryAccessibleInterface(Find("patternSearchButton"));
  QVERIFY(button != nullptr && button->actionInterface() != nullptr);
  button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  // Setting a letter box's text: the box shows it, the query waits.
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(LetterBox(2));
  box->setText(QAccessible::Value, QStringLiteral("В"));
  QTest::qWait(300);  // the press's click comes after a tenth of a second
  QVERIFY(form_->IsBusy());
  QCOMPARE(Slot(2), QString());
  QCOMPARE(Results()->toPlainText(), Lines({Dictionary1[0], Dictionary1[2]}));

  input.Finish();
  WaitForSearch();
  // The first search's every line, then the pressed search on the ended
  // input, which finds nothing; the box's text reached the query between.
  QCOMPARE(Results()->toPlainText(), FoundByCount);
  QCOMPARE(Slot(2), QStringLiteral("В"));
}

void BusyTest::AccessibilityFocusMovesInItsTurn() {
  // A screen reader's "set focus" moves the focus at once, not as input;
  // here between two held letters. Moved at once, the focus would take both
  // letters into box 3 and on into box 4.
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  QWidget* before = QApplication::focusWidget();
  QVERIFY(before != nullptr && before != LetterBox(3));
  TypeInWindow(QChar(u'Ж'));
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(LetterBox(3));
  QVERIFY(box != nullptr && box->actionInterface() != nullptr);
  box->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  TypeInWindow(QChar(u'Л'));
  QTest::qWait(50);
  QCOMPARE(QApplication::focusWidget(), before);

  input.Finish();
  WaitForSearch();
  // The first letter went where the focus was, which takes no letters; the
  // second into box 3, which moved the focus on.
  QCOMPARE(Results()->toPlainText(), FoundByCount);
  QCOMPARE(Slot(3), QStringLiteral("Л"));
  QCOMPARE(Slot(4), QString());
  QCOMPARE(QApplication::focusWidget(), LetterBox(4));
}

void BusyTest::AccessibilityFocusInAnInactiveWindowMovesInItsTurn() {
  // In a window that is not active Qt moves the focus without a word; it
  // shows only as the window is active again.
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  QWidget* before = QApplication::focusWidget();
  QWidget other;
  other.show();
  other.activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), &other);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(LetterBox(3));
  box->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
  form_->activateWindow();
  QTRY_COMPARE(QApplication::activeWindow(), form_.get());
  QTest::qWait(50);
  QCOMPARE(QApplication::focusWidget(), before);

  input.Finish();
  WaitForSearch();
  QCOMPARE(QApplication::focusWidget(), LetterBox(3));
}

void BusyTest::HeldChoiceAndSearchClickTakeEffectInOrder_data() {
  QTest::addColumn<int>("beforeChoice");  // milliseconds into the wait
  QTest::addColumn<int>("beforeClick");   // milliseconds after the choice
  QTest::newRow("at once, one after the other") << 0 << 0;
  QTest::newRow("early, apart") << 50 << 200;
  QTest::newRow("late, close together") << 600 << 20;
}

void BusyTest::HeldChoiceAndSearchClickTakeEffectInOrder() {
  QFETCH(int, beforeChoice);
  QFETCH(int, beforeClick);
  WriteDictionary("dic3.txt", {QStringLiteral("ВОЛНА вода"), QStringLiteral("ЛЕС деревья")});
  ModalBoxes boxes;
  SlowInput input({Dictionary1[0]}, {Dictionary1[1]});
  CountBox()->setText("5");
  QTest::mouseClick(Find("countSearchButton"), Qt::LeftButton);
  QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[0]}));
  QTest::qWait(beforeChoice);
  ClickInWindow(Find("dictionary3Button"));
  QTest::qWait(beforeClick);
  ClickInWindow(Find("countSearchButton"));
  QTest::qWait(50);
  QCOMPARE(DictionaryChoice(), QString());
  QVERIFY(!Find<QRadioButton>("dictionary3Button")->isChecked());

  input.Finish();
  WaitForSearch();
  QTRY_COMPARE(DictionaryChoice(), "dic3.txt");
  WaitForSearch();
  QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[0], QStringLiteral("ВОЛНА вода")}));
  QCOMPARE(boxes.Seen().size(), 0);
}

void BusyTest::HeldSearchRunsBeforeALaterChangeOfTheCount() {
  // A screen reader sets the count while the held choice and search click
  // are being handed on: the held search runs with the count it was
  // clicked with, and the new count reaches the query after it.
  WriteDictionary("dic3.txt", {QStringLiteral("ВОЛНА вода"), QStringLiteral("ЛЕСА деревья")});
  SlowInput input({Dictionary1[3]}, {});
  CountBox()->setText("4");
  QTest::mouseClick(Find("countSearchButton"), Qt::LeftButton);
  QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[3]}));
  ClickInWindow(Find("dictionary3Button"));
  ClickInWindow(Find("countSearchButton"));
  OnFirst(Find<QRadioButton>("dictionary3Button"), &QRadioButton::toggled, [this] {
    QAccessible::queryAccessibleInterface(CountBox())->setText(QAccessible::Value, "5");
  });

  input.Finish();
  QTRY_VERIFY(!form_->IsBusy());
  QCOMPARE(Results()->toPlainText(), Lines({Dictionary1[3], QStringLiteral("ЛЕСА деревья")}));
  QCOMPARE(lotviza::ToUnicode(form_->Query().CountText.View()), "5");
}

void BusyTest::HeldTypingKeepsItsBoxesBeforeALaterFocusMove() {
  // A screen reader moves the focus to the count box as the first held
  // letter lands: the rest of the word still spreads over the letter
  // boxes, and the focus moves after it.
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  ClickInWindow(LetterBox(1));
  for (const QChar letter : QStringLiteral("КОТИК")) TypeInWindow(letter);
  OnFirst(LetterBox(1), &QLineEdit::textChanged, [this] {
    QAccessible::queryAccessibleInterface(CountBox())
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::setFocusAction());
  });

  input.Finish();
  QTRY_VERIFY(!form_->IsBusy());
  QTRY_COMPARE(QApplication::focusWidget(), CountBox());
  QCOMPARE(CountBox()->text(), "5");
  QStringList word;
  for (int position = 1; position <= 5; ++position) word.append(Slot(position));
  QCOMPARE(word.join(QString()), QStringLiteral("КОТИК"));
}

void BusyTest::HeldTypingAndSearchesRunBeforeALaterPress() {
  // Long typing into the memo, a dictionary choice and a search, all held;
  // a screen reader presses the pattern search as the typing starts to
  // land. Its search comes last, on the chosen dictionary, below the rest.
  WriteDictionary("dic3.txt", {QStringLiteral("ВОЛНА вода"), QStringLiteral("ЛЕСА деревья")});
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  ClickInWindow(Results());
  const QString typed(3000, u'ж');
  for (const QChar letter : typed) TypeInWindow(letter);
  ClickInWindow(Find("dictionary3Button"));
  ClickInWindow(Find("countSearchButton"));
  // After the first search's own lines, at the first typed letter.
  auto pressed = std::make_shared<bool>(false);
  connect(Results(), &QPlainTextEdit::textChanged, form_.get(), [this, pressed] {
    if (*pressed || !Results()->toPlainText().contains(u'ж')) return;
    *pressed = true;
    QTimer::singleShot(0, form_.get(), [this] {
      QAccessible::queryAccessibleInterface(Find("patternSearchButton"))
          ->actionInterface()
          ->doAction(QAccessibleActionInterface::pressAction());
    });
  });

  input.Finish();
  // A line typed without a line end: each search's line starts below it.
  const QString wave = QStringLiteral("ВОЛНА вода");
  // Six thousand held events take a while in a ThreadSanitizer build.
  QTRY_COMPARE_WITH_TIMEOUT(Results()->toPlainText(),
                            FoundByCount + typed + u'\n' + wave + u'\n' + wave, 60000);
  QTRY_VERIFY(!form_->IsBusy());
}

void BusyTest::ContextMenuOpensOnlyAfterTheSearch() {
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  // The menu key, as the window system hands it to the window with the
  // focus in the memo.
  Results()->setFocus();
  const QPoint at = Results()->mapTo(form_.get(), Results()->rect().center());
  QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, at, form_->mapToGlobal(at));
  QCoreApplication::sendEvent(form_->windowHandle(), &menuKey);
  QTest::qWait(100);
  QCOMPARE(QApplication::activePopupWidget(), nullptr);

  input.Finish();
  WaitForSearch();
  QTRY_VERIFY(QApplication::activePopupWidget() != nullptr);
  QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
  QApplication::activePopupWidget()->close();
  QCOMPARE(Results()->toPlainText(), FoundByCount);
}

void BusyTest::WheelScrollsOnlyAfterTheSearch() {
  // Lines of the user's own, and a search that finds nothing in them, so
  // that only the wheel moves the memo.
  QStringList own;
  for (int line = 1; line <= 200; ++line) own.append(QString::number(line));
  Results()->setPlainText(own.join(u'\n'));
  QScrollBar* scroll = Results()->verticalScrollBar();
  scroll->setValue(0);
  SlowInput input({Dictionary1[1]}, {Dictionary1[3]});
  CountBox()->setText("5");
  QTest::mouseClick(Find("countSearchButton"), Qt::LeftButton);
  QVERIFY(form_->IsBusy());
  const QPoint at = Results()->mapTo(form_.get(), Results()->rect().center());
  QWheelEvent wheel(at, form_->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(form_->windowHandle(), &wheel);
  QTest::qWait(50);
  QCOMPARE(scroll->value(), 0);

  input.Finish();
  WaitForSearch();
  QTRY_VERIFY(scroll->value() > 0);
  QCOMPARE(Results()->toPlainText(), own.join(u'\n'));
}

void BusyTest::DropIsRefusedWhileBusy() {
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  StartSlowSearch();
  QMimeData text;
  text.setText("dropped");
  const QPoint at = Results()->mapTo(form_.get(), Results()->rect().center());
  QDragEnterEvent enter(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_->windowHandle(), &enter);
  QVERIFY(!enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(form_->windowHandle(), &drop);
  QVERIFY(!drop.isAccepted());

  input.Finish();
  WaitForSearch();
  QCOMPARE(Results()->toPlainText(), FoundByCount);
}

void BusyTest::BusyCursorUntilTheHeldInputIsHandled() {
  // The busy cursor from the search's start until the last held click has
  // been handled, not merely until the search ends; then the window's own.
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
  SlowInput input({Dictionary1[0]}, {Dictionary1[1]});
  CountBox()->setText("5");
  QTest::mouseClick(Find("countSearchButton"), Qt::LeftButton);
  QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[0]}));
  QCOMPARE(form_->cursor().shape(), Qt::BusyCursor);
  ClickInWindow(Find("dictionary3Button"));
  ClickInWindow(Find("dictionary2Button"));
  std::vector<Qt::CursorShape> whileHandled;
  // As each held click is handled (the second is still held while the
  // first is).
  for (const char* name : {"dictionary3Button", "dictionary2Button"}) {
    connect(
        Find<QRadioButton>(name), &QRadioButton::toggled, form_.get(),
        [this, &whileHandled] { whileHandled.push_back(form_->cursor().shape()); },
        Qt::SingleShotConnection);
  }
  input.Finish();
  WaitForSearch();
  QCOMPARE(DictionaryChoice(), "dic2.txt");
  QCOMPARE(whileHandled, (std::vector<Qt::CursorShape>{Qt::BusyCursor, Qt::BusyCursor}));
  QCOMPARE(form_->cursor().shape(), Qt::ArrowCursor);
}

void BusyTest::ClosingEndsTheEventLoopAtOnce_data() {
  QTest::addColumn<bool>("byKeyboard");
  QTest::newRow("a click on «Выход»") << false;
  QTest::newRow("Space on «Выход»") << true;
}

void BusyTest::ClosingEndsTheEventLoopAtOnce() {
  // The pipe stays open as long as the test wants: the search would wait
  // for good. «Выход» passes while busy and cancels it.
  QFETCH(bool, byKeyboard);
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  if (byKeyboard) {
    // The focus on «Выход», and the search started as a screen reader
    // starts it, which leaves the focus where it is.
    Find("exitButton")->setFocus();
    CountBox()->setText("5");
    Find<QPushButton>("countSearchButton")->click();
    QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[0], Dictionary1[2]}));
    QCOMPARE(QApplication::focusWidget(), Find("exitButton"));
  } else {
    StartSlowSearch();
  }
  QElapsedTimer closing;
  QTimer::singleShot(0, form_.get(), [&] {
    closing.start();
    if (byKeyboard) {
      for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QCoreApplication::sendEvent(form_->windowHandle(), &space);
      }
    } else {
      ClickInWindow(Find("exitButton"));
    }
  });
  QTimer::singleShot(5000, qApp, [] { QApplication::exit(1); });
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY2(closing.elapsed() < 500, qPrintable(QString::number(closing.elapsed())));
  QVERIFY(!form_->isVisible());
  // Nothing of the cancelled search reaches the memo afterwards.
  input.Finish();
  QTest::qWait(100);
  QCOMPARE(Results()->toPlainText(), Lines({Dictionary1[0], Dictionary1[2]}));
}

QTEST_MAIN(BusyTest)
#include "BusyTest.moc"
