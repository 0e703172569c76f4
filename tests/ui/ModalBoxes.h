// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// Watches for the window's modal message boxes while a test drives it,
// notes what each one shows and closes it, so that no test waits on a box.
//
// A box is looked for every few milliseconds, also while a search is held up
// inside the box's own event loop. What the memo held at the moment a box
// appeared is noted with the box.
#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

struct SeenBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QStringList buttons;
  bool okIsDefault = false;
  bool okIsEscape = false;
  bool applicationModal = false;
  QString memoText;
  int width = 0;
  /// The box closed the way it was asked to (a button or a key).
  bool closedAsAsked = false;
};

class ModalBoxes : public QObject {
 public:
  /// How a box is closed: by clicking its OK button, or by a key.
  enum class CloseBy { OkButton, EnterKey, EscapeKey };

  /// memoText, when given, is read when a box appears.
  explicit ModalBoxes(CloseBy closeBy = CloseBy::OkButton,
                      std::function<QString()> memoText = nullptr);

  const QList<SeenBox>& Seen() const { return seen_; }

 private:
  void CloseActiveBox();

  CloseBy closeBy_;
  std::function<QString()> memoText_;
  QList<SeenBox> seen_;
  QTimer timer_;
};
