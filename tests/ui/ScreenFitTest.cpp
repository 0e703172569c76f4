// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The window on screens with less room than its stored place and size need:
// a 1366 × 768 laptop screen, and a 1600 × 1200 screen at a scale of 3 (533
// × 400 in the window's pixels). CTest runs this suite once on each; the
// window then lies wholly in the screen's available area, moved up and left
// just enough, no larger than that area, and its scroll bars bring every
// control into view. (On a screen with room, the layout suite checks that
// the stored place and size hold.)
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "FormTest.h"

class ScreenFitTest : public FormTest {
  Q_OBJECT

 private slots:
  void TheWindowIsWholeOnTheScreen();
  void ScrollingShowsTheExitButton();
};

void ScreenFitTest::TheWindowIsWholeOnTheScreen() {
  const QRect available = form_->screen()->availableGeometry();
  // The outer rectangle each screen gives: the stored 26, 229, 996 × 594
  // moved up; or the whole area.
  const QRect expected = available.size() == QSize(1366, 768)  ? QRect(26, 174, 996, 594)
                         : available.size() == QSize(533, 400) ? QRect(0, 0, 533, 400)
                                                               : QRect();
  QVERIFY2(expected.isValid(), "run on a screen of 1366 × 768, or 1600 × 1200 at a scale of 3");
  QCOMPARE(form_->frameGeometry(), expected);
  QVERIFY(available.contains(form_->frameGeometry()));
}

void ScreenFitTest::ScrollingShowsTheExitButton() {
  auto* scrollBox = Find<QScrollArea>("scrollArea");
  auto* exit = Find<QPushButton>("exitButton");
  scrollBox->verticalScrollBar()->setValue(scrollBox->verticalScrollBar()->maximum());
  const QRect shown(exit->mapTo(scrollBox->viewport(), QPoint(0, 0)), exit->size());
  QVERIFY(scrollBox->viewport()->rect().contains(shown));
  QVERIFY(form_->rect().contains(exit->mapTo(form_.get(), exit->rect().center())));
}

QTEST_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
