// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ModalBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>

ModalBoxes::ModalBoxes(CloseBy closeBy, std::function<QString()> memoText)
    : closeBy_(closeBy), memoText_(std::move(memoText)) {
  timer_.setInterval(10);
  connect(&timer_, &QTimer::timeout, this, &ModalBoxes::CloseActiveBox);
  timer_.start();
}

void ModalBoxes::CloseActiveBox() {
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible()) return;
  auto* box = qobject_cast<QMessageBox*>(modal);
  if (box == nullptr) {
    // Not one of the program's boxes: noted as empty, and closed all the same.
    seen_.append(SeenBox{});
    modal->close();
    return;
  }
  SeenBox seen;
  seen.title = box->windowTitle();
  seen.text = box->text();
  seen.icon = box->icon();
  for (QAbstractButton* button : box->buttons()) seen.buttons.append(button->text());
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  seen.okIsDefault = ok != nullptr && box->defaultButton() == ok;
  seen.okIsEscape = ok != nullptr && box->escapeButton() == ok;
  seen.applicationModal = box->windowModality() == Qt::ApplicationModal;
  seen.width = box->width();
  if (memoText_) seen.memoText = memoText_();
  seen_.append(seen);

  switch (closeBy_) {
    case CloseBy::OkButton:
      if (ok != nullptr) {
        ok->click();
      } else {
        box->reject();
      }
      break;
    case CloseBy::EnterKey:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case CloseBy::EscapeKey:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
  }
  seen_.last().closedAsAsked = !box->isVisible();
  // A box that a key failed to close must not hold up the test.
  if (box->isVisible()) box->done(QMessageBox::Cancel);
}
