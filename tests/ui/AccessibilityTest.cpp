// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What a screen reader is told about the window: every control's accessible
// name and role as Qt's accessibility interface (the one AT-SPI reads)
// reports them.
#include <QAccessible>
#include <QApplication>
#include <QTest>
#include <memory>

#include "FormTest.h"
#include "ui/MainWindow.h"

class AccessibilityTest : public FormTest {
  Q_OBJECT

 private slots:
  void Names_data();
  void Names();
  void EveryControlHasAName();
  void BoxesReadTheirTextAsValue();
};

void AccessibilityTest::Names_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QAccessible::Role>("role");
  for (int position = 1; position <= 9; ++position) {
    const QString control = QStringLiteral("letterBox%1").arg(position);
    QTest::newRow(qPrintable(control))
        << control << QStringLiteral("Буква %1").arg(position) << QAccessible::EditableText;
  }
  QTest::newRow("countBox") << "countBox" << QStringLiteral("Количество букв")
                            << QAccessible::EditableText;
  QTest::newRow("results") << "results" << QStringLiteral("Результаты")
                           << QAccessible::EditableText;
  QTest::newRow("exitButton") << "exitButton" << QStringLiteral("Выход") << QAccessible::Button;
  QTest::newRow("countSearchButton")
      << "countSearchButton" << QStringLiteral("Поиск по количеству букв") << QAccessible::Button;
  QTest::newRow("patternSearchButton")
      << "patternSearchButton" << QStringLiteral("Поиск слова в словаре") << QAccessible::Button;
  QTest::newRow("dictionary1Button")
      << "dictionary1Button" << QStringLiteral("Словарь кроссвордный") << QAccessible::RadioButton;
  QTest::newRow("dictionary2Button")
      << "dictionary2Button" << QStringLiteral("Словарь толковый") << QAccessible::RadioButton;
  QTest::newRow("dictionary3Button")
      << "dictionary3Button" << QStringLiteral("Словарь \"бестолковый\"")
      << QAccessible::RadioButton;
  QTest::newRow("instructionLabel")
      << "instructionLabel"
      << QStringLiteral("Введите слово по одной заглавной букве в каждое окно")
      << QAccessible::StaticText;
  QTest::newRow("dictionaryGroup")
      << "dictionaryGroup" << QStringLiteral("Выберите словарь") << QAccessible::Grouping;
}

void AccessibilityTest::Names() {
  QFETCH(QString, control);
  QFETCH(QString, name);
  QFETCH(QAccessible::Role, role);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(Find(control));
  QVERIFY(accessible != nullptr);
  QCOMPARE(accessible->text(QAccessible::Name), name);
  QCOMPARE(accessible->role(), role);
}

void AccessibilityTest::EveryControlHasAName() {
  // Walks the tree a screen reader walks, so that a control added to the
  // layout without a name fails here.
  QAccessibleInterface* clientArea = QAccessible::queryAccessibleInterface(Find("clientArea"));
  QVERIFY(clientArea != nullptr);
  QCOMPARE(clientArea->childCount(), 19);
  for (int i = 0; i < clientArea->childCount(); ++i) {
    QAccessibleInterface* child = clientArea->child(i);
    QVERIFY(child != nullptr);
    QVERIFY2(!child->text(QAccessible::Name).trimmed().isEmpty(),
             qPrintable(child->object()->objectName()));
  }
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form_.get());
  QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Лотвиза"));
  // A window, which AT-SPI reads as a frame, not a client area (a filler);
  // the scroll area and the client area inside it stay what they are.
  QCOMPARE(window->role(), QAccessible::Window);
  QCOMPARE(window->childCount(), 1);
  QCOMPARE(window->child(0)->object(), Find("scrollArea"));
}

void AccessibilityTest::BoxesReadTheirTextAsValue() {
  // The name says what a box is for; what the user typed stays its value.
  QTest::keyClicks(Find("countBox"), "5");
  QAccessibleInterface* count = QAccessible::queryAccessibleInterface(Find("countBox"));
  QCOMPARE(count->text(QAccessible::Name), QStringLiteral("Количество букв"));
  QCOMPARE(count->text(QAccessible::Value), QStringLiteral("5"));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
