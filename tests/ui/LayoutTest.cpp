// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The window as its stored layout builds it: every control's kind, place,
// size, text, the font it asks for, its colour, the order they lie in, their
// settings, and the window itself with its scrolling; and every caption
// inside its box in the face the program really gets for that font.
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <climits>
#include <memory>

#include "FormTest.h"
#include "ui/MainWindow.h"

class LayoutTest : public FormTest {
  Q_OBJECT

 private slots:
  void init();

  void Window();
  void Controls_data();
  void Controls();
  void ControlsLieInCreationOrderOnOneParent();
  void Fonts();
  void CaptionsFitTheirBoxes();
  void Colours();
  void Settings();
  void AtStartEverythingIsEmpty();
  void SmallWindowScrollsLargeWindowMovesNothing();

 private:
  // The colour drawn at a point of the window's client area.
  QColor ColourAt(int x, int y) { return image_.pixelColor(x, y); }

  QImage image_;
};

namespace {

// The controls in the order of their creation.
const QStringList ControlNames = {
    "letterBox1",        "letterBox2",        "letterBox3",          "letterBox4",
    "letterBox5",        "letterBox6",        "letterBox7",          "letterBox8",
    "letterBox9",        "results",           "exitButton",          "instructionLabel",
    "countSearchButton", "countBox",          "patternSearchButton", "dictionaryGroup",
    "dictionary1Button", "dictionary2Button", "dictionary3Button"};

QString TextOf(QWidget* control) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
  if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  if (auto* group = qobject_cast<QGroupBox*>(control)) return group->title();
  return QString();
}

}  // namespace

void LayoutTest::init() {
  FormTest::init();
  image_ = form_->grab().toImage();
}

void LayoutTest::Window() {
  QCOMPARE(form_->objectName(), "MainWindow");
  QCOMPARE(form_->metaObject()->className(), "lotviza::MainWindow");
  QCOMPARE(form_->windowTitle(), QStringLiteral("Лотвиза"));
  QVERIFY(!form_->windowIcon().isNull());
  // No frame here, so the outer size is the client size.
  QCOMPARE(form_->frameGeometry(), QRect(26, 229, 996, 594));
  QVERIFY(form_->isWindow());
  QCOMPARE(form_->windowType(), Qt::Window);
  QCOMPARE(form_->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  QCOMPARE(Find("clientArea")->mapTo(form_.get(), QPoint(0, 0)), QPoint(0, 0));
}

void LayoutTest::Controls_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QRect>("geometry");
  QTest::addColumn<QString>("text");
  for (int position = 1; position <= 9; ++position) {
    const QString name = QStringLiteral("letterBox%1").arg(position);
    QTest::newRow(qPrintable(name))
        << name << "QLineEdit" << QRect(16 + 40 * (position - 1), 184, 33, 21) << QString();
  }
  QTest::newRow("results") << "results"
                           << "QPlainTextEdit" << QRect(400, 8, 585, 545) << QString();
  QTest::newRow("exitButton") << "exitButton"
                              << "QPushButton" << QRect(8, 528, 75, 25) << QStringLiteral("Выход");
  QTest::newRow("instructionLabel")
      << "instructionLabel"
      << "QLabel" << QRect(8, 160, 385, 17)
      << QStringLiteral("    Введите слово по одной заглавной букве в каждое окно");
  QTest::newRow("countSearchButton")
      << "countSearchButton"
      << "QPushButton" << QRect(112, 264, 193, 17) << QStringLiteral("Поиск по количеству букв");
  QTest::newRow("countBox") << "countBox"
                            << "QLineEdit" << QRect(64, 248, 41, 33) << QString();
  QTest::newRow("patternSearchButton")
      << "patternSearchButton"
      << "QPushButton" << QRect(112, 240, 193, 17) << QStringLiteral("Поиск слова в словаре");
  QTest::newRow("dictionaryGroup")
      << "dictionaryGroup"
      << "QGroupBox" << QRect(88, 48, 185, 105) << QStringLiteral("Выберите словарь");
  QTest::newRow("dictionary1Button")
      << "dictionary1Button"
      << "QRadioButton" << QRect(96, 72, 170, 17) << QStringLiteral("Словарь кроссвордный");
  QTest::newRow("dictionary2Button")
      << "dictionary2Button"
      << "QRadioButton" << QRect(96, 96, 170, 17) << QStringLiteral("Словарь толковый");
  QTest::newRow("dictionary3Button")
      << "dictionary3Button"
      << "QRadioButton" << QRect(96, 120, 170, 17) << QStringLiteral("Словарь \"бестолковый\"");
}

void LayoutTest::Controls() {
  QFETCH(QString, name);
  QFETCH(QString, kind);
  QFETCH(QRect, geometry);
  QFETCH(QString, text);
  QWidget* control = Find(name);
  QCOMPARE(control->metaObject()->className(), kind);
  QCOMPARE(control->geometry(), geometry);
  QCOMPARE(TextOf(control), text);
}

void LayoutTest::ControlsLieInCreationOrderOnOneParent() {
  // Children are kept in stacking order: a later one lies on top.
  QWidget* clientArea = Find("clientArea");
  QStringList order;
  for (QObject* child : clientArea->children()) {
    if (child->isWidgetType()) order.append(child->objectName());
  }
  QCOMPARE(order, ControlNames);
  // So the radio buttons lie on the frame, not in it, and are the topmost.
  QCOMPARE(clientArea->childAt(100, 80), Find("dictionary1Button"));
}

void LayoutTest::Fonts() {
  for (const QString& name : ControlNames + QStringList{"MainWindow"}) {
    QWidget* control = name == "MainWindow" ? form_.get() : Find(name);
    const int height = name == "instructionLabel" ? 13 : name == "countBox" ? 21 : 11;
    QCOMPARE(control->font().family(), "MS Sans Serif");
    QCOMPARE(control->font().pixelSize(), height);
    QVERIFY2(!control->font().bold() && !control->font().italic() && !control->font().underline(),
             qPrintable(name));
  }
}

void LayoutTest::CaptionsFitTheirBoxes() {
  // Measured in the face the program really gets for the font the layout
  // names, as each control lays its caption out (indicator, glyph and
  // margins included).
  for (const char* name :
       {"exitButton", "instructionLabel", "countSearchButton", "patternSearchButton",
        "dictionary1Button", "dictionary2Button", "dictionary3Button"}) {
    QWidget* control = Find(name);
    int needed = control->sizeHint().width();
    if (auto* button = qobject_cast<QPushButton*>(control)) {
      // A button's size hint has a least width of the style's own; what the
      // caption needs is the text, the glyph and the button's margins.
      const QStyle* style = button->style();
      needed = QFontMetrics(button->font()).horizontalAdvance(button->text()) +
               (button->icon().isNull() ? 0 : button->iconSize().width() + 4) +
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
    }
    QVERIFY2(needed <= control->width(),
             qPrintable(QStringLiteral("%1 needs %2 pixels in %3, has %4")
                            .arg(name)
                            .arg(needed)
                            .arg(QFontInfo(control->font()).family())
                            .arg(control->width())));
  }
  // The frame's caption, with the room the style leaves around it.
  auto* group = Find<QGroupBox>("dictionaryGroup");
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
  option.lineWidth = 1;
  const QRect label =
      group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  QVERIFY(QFontMetrics(group->font()).horizontalAdvance(group->title()) <= label.width());
  QVERIFY(group->rect().contains(label));
}

void LayoutTest::Colours() {
  const QPalette system = QApplication::palette();
  const QColor window = system.color(QPalette::Base);
  const QColor buttonFace = system.color(QPalette::Button);
  const QColor yellow(255, 255, 0);
  QCOMPARE(ColourAt(380, 400), window);     // the form, below the letter boxes
  QCOMPARE(ColourAt(990, 570), window);     // the form, right of and below the memo
  QCOMPARE(ColourAt(12, 168), yellow);      // instructionLabel, in its leading spaces
  QCOMPARE(ColourAt(260, 55), yellow);      // dictionaryGroup, right of its caption
  QCOMPARE(ColourAt(265, 80), window);      // dictionary1Button's strip over the frame
  QCOMPARE(ColourAt(265, 128), window);     // dictionary3Button's strip
  QCOMPARE(ColourAt(98, 270), buttonFace);  // inside countBox
  QCOMPARE(ColourAt(20, 200), system.color(QPalette::Base));   // inside letterBox1
  QCOMPARE(ColourAt(700, 300), system.color(QPalette::Base));  // inside results
}

void LayoutTest::Settings() {
  QCOMPARE(form_->findChildren<QLineEdit*>().size(), 10);
  for (QLineEdit* edit : form_->findChildren<QLineEdit*>()) {
    QCOMPARE(edit->maxLength(), INT_MAX);
    QCOMPARE(edit->echoMode(), QLineEdit::Normal);
  }
  auto* memo = qobject_cast<QPlainTextEdit*>(Find("results"));
  QVERIFY(!memo->isReadOnly());
  QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  QCOMPARE(memo->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
  QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QVERIFY(memo->verticalScrollBar()->isVisible());
  QVERIFY(memo->tabChangesFocus());
  for (const char* name : {"countSearchButton", "patternSearchButton", "exitButton"}) {
    auto* button = qobject_cast<QPushButton*>(Find(name));
    QVERIFY2(!button->isDefault() && !button->autoDefault(), name);
    QVERIFY2(!button->text().contains('&'), name);
  }
  auto* exit = qobject_cast<QPushButton*>(Find("exitButton"));
  QVERIFY(!exit->icon().isNull());
  QCOMPARE(exit->iconSize(), QSize(18, 18));
  QCOMPARE(Find("instructionLabel")->focusPolicy(), Qt::NoFocus);
  QCOMPARE(Find("dictionaryGroup")->focusPolicy(), Qt::NoFocus);
  QVERIFY(qobject_cast<QGroupBox*>(Find("dictionaryGroup"))->children().size() <= 1);
}

void LayoutTest::AtStartEverythingIsEmpty() {
  for (const QString& name : ControlNames) {
    if (name.endsWith("Box") || name.startsWith("letterBox") || name == "results")
      QCOMPARE(TextOf(Find(name)), QString());
    if (auto* radio = qobject_cast<QRadioButton*>(Find(name))) QVERIFY(!radio->isChecked());
  }
}

void LayoutTest::SmallWindowScrollsLargeWindowMovesNothing() {
  auto* scrollBox = form_->findChild<QScrollArea*>("scrollArea");
  QVERIFY(scrollBox != nullptr);
  QVERIFY(!scrollBox->horizontalScrollBar()->isVisible());
  QVERIFY(!scrollBox->verticalScrollBar()->isVisible());
  const QRect memo = Find("results")->geometry();

  form_->resize(600, 400);
  QTRY_VERIFY(scrollBox->horizontalScrollBar()->isVisible());
  QVERIFY(scrollBox->verticalScrollBar()->isVisible());
  QCOMPARE(Find("results")->geometry(), memo);
  // Scrolled to the far corner, the memo's bottom right corner is in view.
  scrollBox->horizontalScrollBar()->setValue(scrollBox->horizontalScrollBar()->maximum());
  scrollBox->verticalScrollBar()->setValue(scrollBox->verticalScrollBar()->maximum());
  const QPoint corner = Find("results")->mapTo(scrollBox->viewport(), QPoint(584, 544));
  QVERIFY(scrollBox->viewport()->rect().contains(corner));

  form_->resize(1400, 900);
  QTRY_VERIFY(!scrollBox->horizontalScrollBar()->isVisible());
  QVERIFY(!scrollBox->verticalScrollBar()->isVisible());
  for (const QString& name : ControlNames) {
    QCOMPARE(Find(name)->mapTo(form_.get(), QPoint(0, 0)), Find(name)->geometry().topLeft());
  }
  QCOMPARE(Find("results")->geometry(), memo);
}

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
