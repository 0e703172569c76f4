// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The window at work: typing into the boxes, the radio buttons, the tab
// cycle, both searches into the memo, the prompt and error boxes, and exit.
//
// Every test has a fresh, shown and active MainWindow (FormTest). The dictionary
// fixture lies in a temporary working directory, since the dictionaries are
// looked up there.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "FormTest.h"
#include "ModalBoxes.h"
#include "SlowInput.h"
#include "search/Messages.h"
#include "ui/ApplicationTitle.h"
#include "ui/Cp1251.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

namespace {

QString Lines(const QStringList& lines) { return lines.join(u'\n') + u'\n'; }

// What a window manager's title bar needs to show a caption whole: the
// caption in the title bar's font, bold as most themes draw it, and a
// square of the bar's height for each of the window's icon and its
// minimise, maximise and close buttons.
int TitleBarRoom(const QString& caption) {
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  return metrics.horizontalAdvance(caption) + 4 * (metrics.height() + 4);
}

}  // namespace

Q_DECLARE_METATYPE(ModalBoxes::CloseBy)

class BehaviourTest : public FormTest {
  Q_OBJECT

 public:
  BehaviourTest() : FormTest(Dictionary1) {}

 private slots:
  void StartsWithTheFocusInTheFirstLetterBox();
  void TypingSpreadsOverTheLetterBoxes_data();
  void TypingSpreadsOverTheLetterBoxes();
  void DeletingALetterMovesTheFocusOn();
  void BoxReachedByCodeSelectsItsTextButNotByMouse();
  void CountBoxKeepsTheFocus();
  void RadioButtonsChooseTheDictionary();
  void TabCycle_data();
  void TabCycle();
  void EnterAndEscapeStartNoSearch();
  void MemoTakesEnterAndTabLeavesIt();
  void SearchesAppendToTheResults();
  void ALargeDictionaryGoesToTheResultsInFileOrder();
  void EmptyCountPromptsThenReportsAMissingDictionary_data();
  void EmptyCountPromptsThenReportsAMissingDictionary();
  void NoDictionaryChosenAndNoInputFails();
  void ConversionFailureIsShownAndTheProgramGoesOn();
  void ConversionMessageIsShownWholePastANul();
  void LinesFoundBeforeAFailureAreInTheMemoWhenTheBoxShows();
  void WhileASearchWaitsTheWindowDrawsAndHoldsItsInput();
  void ExitButtonClosesTheWindow();

 private:
  QString FocusName() const {
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
  }
  QString DictionaryChoice() const {
    return lotviza::ToUnicode(form_->Query().DictionaryChoice.View());
  }
  // Types text as the keyboard does: every key goes to whichever control
  // has the focus at that moment.
  void Type(const QString& text) {
    for (const QChar character : text) {
      QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr),
                          Qt::Key(character.toUpper().unicode()), QString(character),
                          Qt::NoModifier);
    }
  }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton); }
  // The centre of control in the window's coordinates.
  QPoint InWindow(QWidget* control) {
    return control->mapTo(form_.get(), control->rect().center());
  }
  // Chooses dictionary 1 and types the count, then leaves the focus in letterBox1.
  void PrepareSearch(const QString& count) {
    Click(Find<QRadioButton>("dictionary1Button"));
    Click(CountBox());
    Type(count);
    LetterBox(1)->setFocus();
  }
};

void BehaviourTest::StartsWithTheFocusInTheFirstLetterBox() {
  // Also shows that clearing the empty boxes at creation fired no change,
  // which would have moved the focus along the letter boxes.
  QCOMPARE(FocusName(), "letterBox1");
}

void BehaviourTest::TypingSpreadsOverTheLetterBoxes_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QStringList>("boxes");        // letterBox1..letterBox9
  QTest::addColumn<QStringList>("letterSlots");  // positions 1..9
  QTest::addColumn<QString>("focus");
  const QStringList none(9);
  auto with = [](QStringList list, const QStringList& first) {
    for (int i = 0; i < first.size(); ++i) list[i] = first[i];
    return list;
  };
  QTest::newRow("three letters") << QStringLiteral("КОТ") << with(none, {"К", "О", "Т"})
                                 << with(none, {"К", "О", "Т"}) << "letterBox4";
  QTest::newRow("a space is a free position")
      << " " << with(none, {" "}) << with(none, {"-"}) << "letterBox2";
  QTest::newRow("a hyphen is a free position")
      << "-" << with(none, {"-"}) << with(none, {"-"}) << "letterBox2";
  QTest::newRow("a small letter stays small")
      << QStringLiteral("к") << with(none, {"к"}) << with(none, {"к"}) << "letterBox2";
  QTest::newRow("a character outside the code page")
      << QStringLiteral("ä") << with(none, {"ä"}) << with(none, {"?"}) << "letterBox2";
  QTest::newRow("the tenth letter stays in letterBox9")
      << QStringLiteral("АБВГДЕЖЗИК") << QStringList{"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "ИК"}
      << QStringList{"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И"} << "letterBox9";
}

void BehaviourTest::TypingSpreadsOverTheLetterBoxes() {
  QFETCH(QString, keys);
  QFETCH(QStringList, boxes);
  QFETCH(QStringList, letterSlots);
  QFETCH(QString, focus);
  Type(keys);
  for (int position = 1; position <= 9; ++position) {
    QCOMPARE(LetterBox(position)->text(), boxes[position - 1]);
    QCOMPARE(Slot(position), letterSlots[position - 1]);
  }
  QCOMPARE(Slot(10), QString());
  QCOMPARE(FocusName(), focus);
}

void BehaviourTest::DeletingALetterMovesTheFocusOn() {
  Type(QStringLiteral("КОТ"));
  QCOMPARE(FocusName(), "letterBox4");
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), "letterBox3");
  QCOMPARE(LetterBox(3)->selectedText(), QStringLiteral("Т"));
  Press(Qt::Key_Backspace);
  QCOMPARE(LetterBox(3)->text(), QString());
  QCOMPARE(Slot(3), "-");
  QCOMPARE(FocusName(), "letterBox4");
  // Backspace in an empty box changes nothing, so the focus stays.
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Backspace);
  QCOMPARE(FocusName(), "letterBox3");
}

void BehaviourTest::BoxReachedByCodeSelectsItsTextButNotByMouse() {
  Type(QStringLiteral("КОТ"));
  // A click puts the caret where it lands and selects nothing.
  QTest::mouseClick(LetterBox(1), Qt::LeftButton, Qt::NoModifier, LetterBox(1)->rect().center());
  QCOMPARE(FocusName(), "letterBox1");
  QVERIFY(!LetterBox(1)->hasSelectedText());
  Type(QStringLiteral("Р"));
  QCOMPARE(LetterBox(1)->text(), QStringLiteral("КР"));
  QCOMPARE(Slot(1), QStringLiteral("К"));
  // The change moved the focus on by code: letterBox2's letter is selected and
  // what is typed replaces it.
  QCOMPARE(FocusName(), "letterBox2");
  QCOMPARE(LetterBox(2)->selectedText(), QStringLiteral("О"));
  Type(QStringLiteral("А"));
  QCOMPARE(LetterBox(2)->text(), QStringLiteral("А"));
  QCOMPARE(Slot(2), QStringLiteral("А"));
}

void BehaviourTest::CountBoxKeepsTheFocus() {
  Click(CountBox());
  Type(" 12 ");
  QCOMPARE(FocusName(), "countBox");
  QCOMPARE(form_->Query().CountText.View(), "12");
  // Reached with the keyboard, it selects its text.
  LetterBox(1)->setFocus();
  for (int i = 0; i < 12; ++i) Press(Qt::Key_Tab);
  QCOMPARE(FocusName(), "countBox");
  QCOMPARE(CountBox()->selectedText(), " 12 ");
}

void BehaviourTest::RadioButtonsChooseTheDictionary() {
  auto* button1 = Find<QRadioButton>("dictionary1Button");
  auto* button2 = Find<QRadioButton>("dictionary2Button");
  auto* button3 = Find<QRadioButton>("dictionary3Button");
  auto tabStops = [&] {
    QString stops;
    for (QRadioButton* button : {button1, button2, button3}) {
      stops += (button->focusPolicy() & Qt::TabFocus) ? '1' : '0';
    }
    return stops;
  };
  QCOMPARE(DictionaryChoice(), QString());
  QCOMPARE(tabStops(), "000");

  Click(button2);
  QCOMPARE(DictionaryChoice(), "dic2.txt");
  QCOMPARE(tabStops(), "010");
  Click(button1);
  QCOMPARE(DictionaryChoice(), "dic1.txt");
  QCOMPARE(tabStops(), "100");
  QVERIFY(!button2->isChecked());
  Click(button1);
  QVERIFY(button1->isChecked());
  QCOMPARE(DictionaryChoice(), "dic1.txt");
  // The arrow keys move the choice within the group.
  Press(Qt::Key_Down);
  Press(Qt::Key_Down);
  QVERIFY(button3->isChecked());
  QCOMPARE(DictionaryChoice(), "dic3.txt");
  QCOMPARE(tabStops(), "001");
}

void BehaviourTest::TabCycle_data() {
  QTest::addColumn<QString>("chosen");
  QTest::addColumn<QStringList>("cycle");
  const QStringList start = {
      "letterBox1", "letterBox2",        "letterBox3", "letterBox4",         "letterBox5",
      "letterBox6", "letterBox7",        "letterBox8", "letterBox9",         "results",
      "exitButton", "countSearchButton", "countBox",   "patternSearchButton"};
  QTest::newRow("no dictionary chosen") << QString() << start + QStringList{"letterBox1"};
  QTest::newRow("the chosen radio button joins after patternSearchButton")
      << "dictionary2Button" << start + QStringList{"dictionary2Button", "letterBox1"};
}

void BehaviourTest::TabCycle() {
  QFETCH(QString, chosen);
  QFETCH(QStringList, cycle);
  if (!chosen.isEmpty()) Click(Find<QRadioButton>(chosen));
  LetterBox(1)->setFocus();
  QStringList seen{FocusName()};
  for (int i = 1; i < cycle.size(); ++i) {
    Press(Qt::Key_Tab);
    seen.append(FocusName());
  }
  QCOMPARE(seen, cycle);
  // And back the other way.
  for (int i = 1; i < cycle.size(); ++i) Press(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), "letterBox1");
}

void BehaviourTest::EnterAndEscapeStartNoSearch() {
  ModalBoxes boxes;
  PrepareSearch("5");
  for (const char* name : {"countBox", "letterBox1", "letterBox9", "countSearchButton",
                           "patternSearchButton", "exitButton"}) {
    Find<QWidget>(name)->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
  }
  QVERIFY(form_->isVisible());
  QCOMPARE(Results()->toPlainText(), QString());
  QCOMPARE(boxes.Seen().size(), 0);
  // The space bar does press a focused button: the search is there to run.
  Find<QWidget>("countSearchButton")->setFocus();
  Press(Qt::Key_Space);
  WaitForSearch();
  QCOMPARE(Results()->toPlainText(),
           Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]}));
}

void BehaviourTest::MemoTakesEnterAndTabLeavesIt() {
  Click(Results());
  Type("ab");
  Press(Qt::Key_Return);
  Type("cd");
  QCOMPARE(Results()->toPlainText(), "ab\ncd");
  Press(Qt::Key_Tab);
  QCOMPARE(FocusName(), "exitButton");
}

void BehaviourTest::SearchesAppendToTheResults() {
  ModalBoxes boxes;
  PrepareSearch("5");
  Search(Find<QPushButton>("countSearchButton"));
  const QString byCount = Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});
  QCOMPARE(Results()->toPlainText(), byCount);

  // К at 1 and Т at 4; 2 and 3 free.
  LetterBox(1)->setFocus();
  Type(QStringLiteral("К  Т"));
  Search(Find<QPushButton>("patternSearchButton"));
  QCOMPARE(Results()->toPlainText(), byCount + Lines({Dictionary1[2], Dictionary1[4]}));
  QCOMPARE(boxes.Seen().size(), 0);
  // The caret is after the last line, shown.
  QCOMPARE(Results()->textCursor().position(), Results()->document()->characterCount() - 1);
}

void BehaviourTest::ALargeDictionaryGoesToTheResultsInFileOrder() {
  // Over 1 MiB: searched in parts side by side, each part's lines made into
  // text on its worker. After a word the user typed without Enter, each
  // line still starts on a line of its own, in the file's order.
  QStringList lines;
  QStringList found;
  while (lines.size() < 70000) {
    const bool fits = lines.size() % 7 == 3;
    const QString line = QStringLiteral("%1 %2 слово")
                             .arg(fits ? QStringLiteral("КОШКА") : QStringLiteral("СОБАКИ"))
                             .arg(lines.size(), 6, 10, QChar(u'0'));
    lines << line;
    if (fits) found << line;
  }
  WriteDictionary("dic1.txt", lines);
  QVERIFY(QFileInfo("dic1.txt").size() > 1024 * 1024);
  Results()->setPlainText(QStringLiteral("слово"));
  ModalBoxes boxes;
  PrepareSearch("5");
  Search(Find<QPushButton>("countSearchButton"));
  QCOMPARE(boxes.Seen().size(), 0);
  QCOMPARE(Results()->toPlainText(), QStringLiteral("слово\n") + found.join(u'\n'));
}

void BehaviourTest::EmptyCountPromptsThenReportsAMissingDictionary_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<ModalBoxes::CloseBy>("closeBy");
  QTest::newRow("count search, prompt closed by OK")
      << "countSearchButton" << ModalBoxes::CloseBy::OkButton;
  QTest::newRow("pattern search, prompt closed by Enter")
      << "patternSearchButton" << ModalBoxes::CloseBy::EnterKey;
  QTest::newRow("count search, prompt closed by Esc")
      << "countSearchButton" << ModalBoxes::CloseBy::EscapeKey;
}

void BehaviourTest::EmptyCountPromptsThenReportsAMissingDictionary() {
  QFETCH(QString, button);
  QFETCH(ModalBoxes::CloseBy, closeBy);
  ModalBoxes boxes(closeBy, [this] { return Results()->toPlainText(); });
  Click(Find<QRadioButton>("dictionary2Button"));  // dic2.txt is not there
  Search(Find<QPushButton>(button));

  QCOMPARE(boxes.Seen().size(), 2);
  // Both captioned with the title of this very program.
  const QString title = lotviza::ApplicationTitle(QCoreApplication::applicationFilePath());
  QVERIFY(!title.isEmpty());
  const SeenBox& prompt = boxes.Seen()[0];
  QCOMPARE(prompt.title, title);
  QCOMPARE(prompt.text, lotviza::ToUnicode(lotviza::Messages::EnterLetterCountFirst));
  QCOMPARE(prompt.text, QStringLiteral("СНАЧАЛА ВВЕДИТЕ КОЛИЧЕСТВО БУКВ"));
  QCOMPARE(prompt.icon, QMessageBox::NoIcon);
  QCOMPARE(prompt.buttons, QStringList{"OK"});
  QVERIFY(prompt.okIsDefault);
  QVERIFY(prompt.okIsEscape);
  QVERIFY(prompt.applicationModal);
  QVERIFY(prompt.closedAsAsked);
  QVERIFY2(prompt.width >= TitleBarRoom(title), qPrintable(QString::number(prompt.width)));

  const SeenBox& error = boxes.Seen()[1];
  QCOMPARE(error.title, title);
  QCOMPARE(error.text, "File not found.");
  QCOMPARE(error.icon, QMessageBox::Critical);
  QCOMPARE(error.buttons, QStringList{"OK"});
  QVERIFY(error.applicationModal);
  QCOMPARE(error.memoText, QString());
  QVERIFY2(error.width >= TitleBarRoom(title), qPrintable(QString::number(error.width)));
  QVERIFY(form_->isVisible());
}

void BehaviourTest::NoDictionaryChosenAndNoInputFails() {
  // A program started from a desktop has a character device as input.
  const int null = open("/dev/null", O_RDONLY);
  QVERIFY(null >= 0);
  StandardInputFrom input(null);
  close(null);
  ModalBoxes boxes;
  Click(CountBox());
  Type("5");
  Search(Find<QPushButton>("countSearchButton"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text, "I/O error 6.");
  QCOMPARE(Results()->toPlainText(), QString());
}

void BehaviourTest::ConversionFailureIsShownAndTheProgramGoesOn() {
  ModalBoxes boxes;
  PrepareSearch("5");
  Search(Find<QPushButton>("countSearchButton"));
  const QString found = Results()->toPlainText();
  Click(CountBox());
  Type("a");
  Search(Find<QPushButton>("patternSearchButton"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text, "'5a' is not a valid integer value.");
  QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
  QCOMPARE(Results()->toPlainText(), found);
  // The window goes on as before. (Here no window manager gives it back
  // the focus when the box has gone.)
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  Click(CountBox());
  Press(Qt::Key_End);
  Press(Qt::Key_Backspace);
  Search(Find<QPushButton>("countSearchButton"));
  QCOMPARE(Results()->toPlainText(), found + found);
  QCOMPARE(boxes.Seen().size(), 1);
}

void BehaviourTest::ConversionMessageIsShownWholePastANul() {
  ModalBoxes boxes;
  PrepareSearch("5");
  CountBox()->setText(QStringLiteral("5") + QChar(0) + QStringLiteral("Ж"));
  Search(Find<QPushButton>("countSearchButton"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text,
           QStringLiteral("'5") + QChar(0) + QStringLiteral("Ж' is not a valid integer value."));
}

void BehaviourTest::LinesFoundBeforeAFailureAreInTheMemoWhenTheBoxShows() {
  // No dictionary chosen: standard input is searched. A socket whose other
  // end went away with data unread delivers what was sent, then fails.
  int ends[2];
  QCOMPARE(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
  const std::string lines = lotviza::FromUnicode(Dictionary1.join("\r\n") + "\r\n");
  QCOMPARE(write(ends[1], lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  QCOMPARE(write(ends[0], "x", 1), 1);
  close(ends[1]);
  StandardInputFrom input(ends[0]);
  close(ends[0]);

  ModalBoxes boxes(ModalBoxes::CloseBy::OkButton, [this] { return Results()->toPlainText(); });
  Click(CountBox());
  Type("5");
  Search(Find<QPushButton>("countSearchButton"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text, "I/O error 104.");
  const QString found = Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});
  QCOMPARE(boxes.Seen()[0].memoText, found);
  QCOMPARE(Results()->toPlainText(), found);
}

void BehaviourTest::WhileASearchWaitsTheWindowDrawsAndHoldsItsInput() {
  // No dictionary chosen: standard input is a pipe that brings some lines,
  // then the rest once the window has been used. Meanwhile a click on
  // letterBox4, a key and a click on the other search button reach the
  // window as the window system brings them.
  SlowInput input(Dictionary1.mid(0, 3), Dictionary1.mid(3));
  Click(CountBox());
  Type("5");
  Click(Find<QPushButton>("countSearchButton"));
  QVERIFY(form_->IsBusy());
  // The lines found so far reach the memo while the search waits.
  QTRY_COMPARE(Results()->toPlainText(), Lines({Dictionary1[0], Dictionary1[2]}));
  QWindow* window = form_->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, InWindow(LetterBox(4)));
  QTest::keyClick(window, 'x');
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, InWindow(Find("patternSearchButton")));
  QTest::qWait(50);
  // The held input was not handled.
  QCOMPARE(LetterBox(4)->text(), QString());
  QVERIFY(form_->IsBusy());

  input.Finish();
  WaitForSearch();
  // Every line of the slow pipe was searched.
  const QString found = Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});
  QCOMPARE(Results()->toPlainText(), found);
  // Afterwards the input is handled in order: the click gives letterBox4
  // the focus, the key is its letter and moves the focus on, the click on
  // patternSearchButton searches the ended input and finds nothing more.
  QTRY_COMPARE(LetterBox(4)->text(), "x");
  QCOMPARE(Slot(4), "x");
  QTRY_COMPARE(FocusName(), "patternSearchButton");
  WaitForSearch();
  QCOMPARE(Results()->toPlainText(), found);
}

void BehaviourTest::ExitButtonClosesTheWindow() {
  // The program's message loop ends as soon as the window is closed.
  QTimer::singleShot(0, form_.get(), [this] { Click(Find<QPushButton>("exitButton")); });
  QTimer::singleShot(5000, qApp, [] { QApplication::exit(1); });
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!form_->isVisible());
}

QTEST_MAIN(BehaviourTest)
#include "BehaviourTest.moc"
