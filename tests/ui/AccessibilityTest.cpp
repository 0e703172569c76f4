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
#include "Unit1.h"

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
    const QString control = QStringLiteral("Edit%1").arg(position + 1);
    QTest::newRow(qPrintable(control))
        << control << QStringLiteral("Буква %1").arg(position) << QAccessible::EditableText;
  }
  QTest::newRow("Edit1") << "Edit1" << QStringLiteral("Количество букв")
                         << QAccessible::EditableText;
  QTest::newRow("Memo1") << "Memo1" << QStringLiteral("Результаты") << QAccessible::EditableText;
  QTest::newRow("BitBtn1") << "BitBtn1" << QStringLiteral("Выход") << QAccessible::Button;
  QTest::newRow("Button3") << "Button3" << QStringLiteral("Поиск по количеству букв")
                           << QAccessible::Button;
  QTest::newRow("Button4") << "Button4" << QStringLiteral("Поиск слова в словаре")
                           << QAccessible::Button;
  QTest::newRow("RadioButton1") << "RadioButton1" << QStringLiteral("Словарь кроссвордный")
                                << QAccessible::RadioButton;
  QTest::newRow("RadioButton2") << "RadioButton2" << QStringLiteral("Словарь толковый")
                                << QAccessible::RadioButton;
  QTest::newRow("RadioButton3") << "RadioButton3" << QStringLiteral("Словарь \"бестолковый\"")
                                << QAccessible::RadioButton;
  QTest::newRow("StaticText3") << "StaticText3"
                               << QStringLiteral(
                                      "Введите слово по одной заглавной букве в каждое окно")
                               << QAccessible::StaticText;
  QTest::newRow("RadioGroup1") << "RadioGroup1" << QStringLiteral("Выберите словарь")
                               << QAccessible::Grouping;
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
  QAccessibleInterface* clientArea = QAccessible::queryAccessibleInterface(Find("ClientArea"));
  QVERIFY(clientArea != nullptr);
  QCOMPARE(clientArea->childCount(), 19);
  for (int i = 0; i < clientArea->childCount(); ++i) {
    QAccessibleInterface* child = clientArea->child(i);
    QVERIFY(child != nullptr);
    QVERIFY2(!child->text(QAccessible::Name).trimmed().isEmpty(),
             qPrintable(child->object()->objectName()));
  }
  QCOMPARE(QAccessible::queryAccessibleInterface(form_.get())->text(QAccessible::Name),
           QStringLiteral("Лотвиза"));
}

void AccessibilityTest::BoxesReadTheirTextAsValue() {
  // The name says what a box is for; what the user typed stays its value.
  QTest::keyClicks(Find("Edit1"), "5");
  QAccessibleInterface* count = QAccessible::queryAccessibleInterface(Find("Edit1"));
  QCOMPARE(count->text(QAccessible::Name), QStringLiteral("Количество букв"));
  QCOMPARE(count->text(QAccessible::Value), QStringLiteral("5"));
}

QTEST_MAIN(AccessibilityTest)
#include "AccessibilityTest.moc"
