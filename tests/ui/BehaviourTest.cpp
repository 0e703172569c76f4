// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The window at work: typing into the boxes, the radio buttons, the tab
// cycle, both searches into the memo, the prompt and error boxes, and exit.
//
// Every test has a fresh, shown and active Form1 (FormTest). The dictionary
// fixture lies in a temporary working directory, since the dictionaries are
// looked up there.
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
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

#include "Boxes.h"
#include "Cp1251.h"
#include "FormTest.h"
#include "Messages.h"
#include "ModalBoxes.h"
#include "Unit1.h"

namespace {

// dic1.txt of the fixture, in the dictionaries' encoding.
const QStringList Dictionary1 = {
    QStringLiteral("КОШКА домашнее животное"),
    QStringLiteral("КОТ самец кошки"),
    QStringLiteral("КАРТА лист с изображением местности"),
    QStringLiteral("КНУТ плеть"),
    QStringLiteral("КВОТА доля"),
    QStringLiteral("ТОСКА грусть"),
};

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

// Points the process's standard input at another descriptor while it lives.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
  ~StandardInputFrom() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

 private:
  int saved_;
};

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
  void SearchesAppendToTheMemo();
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
  // Chooses dictionary 1 and types the count, then leaves the focus in Edit2.
  void PrepareSearch(const QString& count) {
    Click(Find<QRadioButton>("RadioButton1"));
    Click(Edit(1));
    Type(count);
    Edit(2)->setFocus();
  }
};

void BehaviourTest::StartsWithTheFocusInTheFirstLetterBox() {
  // Also shows that clearing the empty boxes at creation fired no change,
  // which would have moved the focus along the letter boxes.
  QCOMPARE(FocusName(), "Edit2");
}

void BehaviourTest::TypingSpreadsOverTheLetterBoxes_data() {
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QStringList>("boxes");        // Edit2..Edit10
  QTest::addColumn<QStringList>("letterSlots");  // positions 1..9
  QTest::addColumn<QString>("focus");
  const QStringList none(9);
  auto with = [](QStringList list, const QStringList& first) {
    for (int i = 0; i < first.size(); ++i) list[i] = first[i];
    return list;
  };
  QTest::newRow("three letters") << QStringLiteral("КОТ") << with(none, {"К", "О", "Т"})
                                 << with(none, {"К", "О", "Т"}) << "Edit5";
  QTest::newRow("a space is a free position")
      << " " << with(none, {" "}) << with(none, {"-"}) << "Edit3";
  QTest::newRow("a hyphen is a free position")
      << "-" << with(none, {"-"}) << with(none, {"-"}) << "Edit3";
  QTest::newRow("a small letter stays small")
      << QStringLiteral("к") << with(none, {"к"}) << with(none, {"к"}) << "Edit3";
  QTest::newRow("a character outside the code page")
      << QStringLiteral("ä") << with(none, {"ä"}) << with(none, {"?"}) << "Edit3";
  QTest::newRow("the tenth letter stays in Edit10")
      << QStringLiteral("АБВГДЕЖЗИК") << QStringList{"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "ИК"}
      << QStringList{"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И"} << "Edit10";
}

void BehaviourTest::TypingSpreadsOverTheLetterBoxes() {
  QFETCH(QString, keys);
  QFETCH(QStringList, boxes);
  QFETCH(QStringList, letterSlots);
  QFETCH(QString, focus);
  Type(keys);
  for (int position = 1; position <= 9; ++position) {
    QCOMPARE(Edit(position + 1)->text(), boxes[position - 1]);
    QCOMPARE(Slot(position), letterSlots[position - 1]);
  }
  QCOMPARE(Slot(10), QString());
  QCOMPARE(FocusName(), focus);
}

void BehaviourTest::DeletingALetterMovesTheFocusOn() {
  Type(QStringLiteral("КОТ"));
  QCOMPARE(FocusName(), "Edit5");
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), "Edit4");
  QCOMPARE(Edit(4)->selectedText(), QStringLiteral("Т"));
  Press(Qt::Key_Backspace);
  QCOMPARE(Edit(4)->text(), QString());
  QCOMPARE(Slot(3), "-");
  QCOMPARE(FocusName(), "Edit5");
  // Backspace in an empty box changes nothing, so the focus stays.
  Press(Qt::Key_Tab, Qt::ShiftModifier);
  Press(Qt::Key_Backspace);
  QCOMPARE(FocusName(), "Edit4");
}

void BehaviourTest::BoxReachedByCodeSelectsItsTextButNotByMouse() {
  Type(QStringLiteral("КОТ"));
  // A click puts the caret where it lands and selects nothing.
  QTest::mouseClick(Edit(2), Qt::LeftButton, Qt::NoModifier, Edit(2)->rect().center());
  QCOMPARE(FocusName(), "Edit2");
  QVERIFY(!Edit(2)->hasSelectedText());
  Type(QStringLiteral("Р"));
  QCOMPARE(Edit(2)->text(), QStringLiteral("КР"));
  QCOMPARE(Slot(1), QStringLiteral("К"));
  // The change moved the focus on by code: Edit3's letter is selected and
  // what is typed replaces it.
  QCOMPARE(FocusName(), "Edit3");
  QCOMPARE(Edit(3)->selectedText(), QStringLiteral("О"));
  Type(QStringLiteral("А"));
  QCOMPARE(Edit(3)->text(), QStringLiteral("А"));
  QCOMPARE(Slot(2), QStringLiteral("А"));
}

void BehaviourTest::CountBoxKeepsTheFocus() {
  Click(Edit(1));
  Type(" 12 ");
  QCOMPARE(FocusName(), "Edit1");
  QCOMPARE(form_->Query().CountText.View(), "12");
  // Reached with the keyboard, it selects its text.
  Edit(2)->setFocus();
  for (int i = 0; i < 12; ++i) Press(Qt::Key_Tab);
  QCOMPARE(FocusName(), "Edit1");
  QCOMPARE(Edit(1)->selectedText(), " 12 ");
}

void BehaviourTest::RadioButtonsChooseTheDictionary() {
  auto* button1 = Find<QRadioButton>("RadioButton1");
  auto* button2 = Find<QRadioButton>("RadioButton2");
  auto* button3 = Find<QRadioButton>("RadioButton3");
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
  const QStringList start = {"Edit2", "Edit3",  "Edit4", "Edit5",   "Edit6",   "Edit7", "Edit8",
                             "Edit9", "Edit10", "Memo1", "BitBtn1", "Button3", "Edit1", "Button4"};
  QTest::newRow("no dictionary chosen") << QString() << start + QStringList{"Edit2"};
  QTest::newRow("the chosen radio button joins after Button4")
      << "RadioButton2" << start + QStringList{"RadioButton2", "Edit2"};
}

void BehaviourTest::TabCycle() {
  QFETCH(QString, chosen);
  QFETCH(QStringList, cycle);
  if (!chosen.isEmpty()) Click(Find<QRadioButton>(chosen));
  Edit(2)->setFocus();
  QStringList seen{FocusName()};
  for (int i = 1; i < cycle.size(); ++i) {
    Press(Qt::Key_Tab);
    seen.append(FocusName());
  }
  QCOMPARE(seen, cycle);
  // And back the other way.
  for (int i = 1; i < cycle.size(); ++i) Press(Qt::Key_Tab, Qt::ShiftModifier);
  QCOMPARE(FocusName(), "Edit2");
}

void BehaviourTest::EnterAndEscapeStartNoSearch() {
  ModalBoxes boxes;
  PrepareSearch("5");
  for (const char* name : {"Edit1", "Edit2", "Edit10", "Button3", "Button4", "BitBtn1"}) {
    Find<QWidget>(name)->setFocus();
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(key);
  }
  QVERIFY(form_->isVisible());
  QCOMPARE(Memo()->toPlainText(), QString());
  QCOMPARE(boxes.Seen().size(), 0);
  // The space bar does press a focused button: the search is there to run.
  Find<QWidget>("Button3")->setFocus();
  Press(Qt::Key_Space);
  QCOMPARE(Memo()->toPlainText(),
           Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]}));
}

void BehaviourTest::MemoTakesEnterAndTabLeavesIt() {
  Click(Memo());
  Type("ab");
  Press(Qt::Key_Return);
  Type("cd");
  QCOMPARE(Memo()->toPlainText(), "ab\ncd");
  Press(Qt::Key_Tab);
  QCOMPARE(FocusName(), "BitBtn1");
}

void BehaviourTest::SearchesAppendToTheMemo() {
  ModalBoxes boxes;
  PrepareSearch("5");
  Click(Find<QPushButton>("Button3"));
  const QString byCount = Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});
  QCOMPARE(Memo()->toPlainText(), byCount);

  // К at 1 and Т at 4; 2 and 3 free.
  Edit(2)->setFocus();
  Type(QStringLiteral("К  Т"));
  Click(Find<QPushButton>("Button4"));
  QCOMPARE(Memo()->toPlainText(), byCount + Lines({Dictionary1[2], Dictionary1[4]}));
  QCOMPARE(boxes.Seen().size(), 0);
  // The caret is after the last line, shown.
  QCOMPARE(Memo()->textCursor().position(), Memo()->document()->characterCount() - 1);
}

void BehaviourTest::EmptyCountPromptsThenReportsAMissingDictionary_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<ModalBoxes::CloseBy>("closeBy");
  QTest::newRow("count search, prompt closed by OK") << "Button3" << ModalBoxes::CloseBy::OkButton;
  QTest::newRow("pattern search, prompt closed by Enter")
      << "Button4" << ModalBoxes::CloseBy::EnterKey;
  QTest::newRow("count search, prompt closed by Esc")
      << "Button3" << ModalBoxes::CloseBy::EscapeKey;
}

void BehaviourTest::EmptyCountPromptsThenReportsAMissingDictionary() {
  QFETCH(QString, button);
  QFETCH(ModalBoxes::CloseBy, closeBy);
  ModalBoxes boxes(closeBy, [this] { return Memo()->toPlainText(); });
  Click(Find<QRadioButton>("RadioButton2"));  // dic2.txt is not there
  Click(Find<QPushButton>(button));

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
  Click(Edit(1));
  Type("5");
  Click(Find<QPushButton>("Button3"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text, "I/O error 6.");
  QCOMPARE(Memo()->toPlainText(), QString());
}

void BehaviourTest::ConversionFailureIsShownAndTheProgramGoesOn() {
  ModalBoxes boxes;
  PrepareSearch("5");
  Click(Find<QPushButton>("Button3"));
  const QString found = Memo()->toPlainText();
  Click(Edit(1));
  Type("a");
  Click(Find<QPushButton>("Button4"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text, "'5a' is not a valid integer value.");
  QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
  QCOMPARE(Memo()->toPlainText(), found);
  // The window goes on as before. (Here no window manager gives it back
  // the focus when the box has gone.)
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  Click(Edit(1));
  Press(Qt::Key_End);
  Press(Qt::Key_Backspace);
  Click(Find<QPushButton>("Button3"));
  QCOMPARE(Memo()->toPlainText(), found + found);
  QCOMPARE(boxes.Seen().size(), 1);
}

void BehaviourTest::ConversionMessageIsShownWholePastANul() {
  ModalBoxes boxes;
  PrepareSearch("5");
  Edit(1)->setText(QStringLiteral("5") + QChar(0) + QStringLiteral("Ж"));
  Click(Find<QPushButton>("Button3"));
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

  ModalBoxes boxes(ModalBoxes::CloseBy::OkButton, [this] { return Memo()->toPlainText(); });
  Click(Edit(1));
  Type("5");
  Click(Find<QPushButton>("Button3"));
  QCOMPARE(boxes.Seen().size(), 1);
  QCOMPARE(boxes.Seen()[0].text, "I/O error 104.");
  const QString found = Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});
  QCOMPARE(boxes.Seen()[0].memoText, found);
  QCOMPARE(Memo()->toPlainText(), found);
}

void BehaviourTest::WhileASearchWaitsTheWindowDrawsAndHoldsItsInput() {
  // No dictionary chosen: standard input is a pipe whose writer sends some
  // lines, then waits for the window to have been used, then sends the rest
  // and closes it. Meanwhile a click on Edit5, a key and a click on the
  // other search button reach the window as the window system brings them.
  int ends[2];
  QCOMPARE(pipe(ends), 0);
  StandardInputFrom input(ends[0]);
  close(ends[0]);
  const std::string first =
      lotviza::FromUnicode(Lines(Dictionary1.mid(0, 3)).replace("\n", "\r\n"));
  const std::string rest = lotviza::FromUnicode(Lines(Dictionary1.mid(3)).replace("\n", "\r\n"));
  std::promise<void> used;
  std::thread writer([&, done = used.get_future()] {
    (void)!write(ends[1], first.data(), first.size());
    done.wait_for(std::chrono::seconds(5));
    (void)!write(ends[1], rest.data(), rest.size());
    close(ends[1]);
  });

  Click(Edit(1));
  Type("5");
  bool searchEnded = false;
  bool usedDuringTheSearch = false;
  bool memoFilledMeanwhile = false;
  QString memoMeanwhile;
  QString edit5Meanwhile = QStringLiteral("not looked at");
  QWindow* window = form_->windowHandle();
  auto inWindow = [this](QWidget* control) {
    return control->mapTo(form_.get(), control->rect().center());
  };
  // Runs only if the window's thread is free while the search waits.
  QTimer::singleShot(100, form_.get(), [&] {
    usedDuringTheSearch = !searchEnded;
    memoFilledMeanwhile = QTest::qWaitFor([this] { return Memo()->toPlainText().size() > 0; });
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(Edit(5)));
    QTest::keyClick(window, 'x');
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, inWindow(Find("Button4")));
    memoMeanwhile = Memo()->toPlainText();
    edit5Meanwhile = Edit(5)->text();
    used.set_value();
  });
  Click(Find<QPushButton>("Button3"));
  searchEnded = true;
  writer.join();

  QVERIFY(usedDuringTheSearch);
  QVERIFY(memoFilledMeanwhile);
  // The lines found so far were in the memo, the held input was not handled.
  QCOMPARE(memoMeanwhile, Lines({Dictionary1[0], Dictionary1[2]}));
  QCOMPARE(edit5Meanwhile, QString());
  // Every line of the slow pipe was searched.
  const QString found = Lines({Dictionary1[0], Dictionary1[2], Dictionary1[4], Dictionary1[5]});
  QCOMPARE(Memo()->toPlainText(), found);
  // Afterwards the input is handled in order: the click gives Edit5 the
  // focus, the key is its letter and moves the focus on, the click on
  // Button4 searches the ended input and finds nothing more.
  QTRY_COMPARE(Edit(5)->text(), "x");
  QCOMPARE(Slot(4), "x");
  QTRY_COMPARE(FocusName(), "Button4");
  QCOMPARE(Memo()->toPlainText(), found);
}

void BehaviourTest::ExitButtonClosesTheWindow() {
  // The program's message loop ends as soon as the window is closed.
  QTimer::singleShot(0, form_.get(), [this] { Click(Find<QPushButton>("BitBtn1")); });
  QTimer::singleShot(5000, qApp, [] { QApplication::exit(1); });
  QCOMPARE(QApplication::exec(), 0);
  QVERIFY(!form_->isVisible());
}

QTEST_MAIN(BehaviourTest)
#include "BehaviourTest.moc"
