// What the window's test suites share: the form under test, its controls
// found by name, and its query read back as text.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <memory>

#include "Cp1251.h"
#include "Unit1.h"

class FormTest : public QObject {
 protected:
  template <typename Control>
  Control* Find(const QString& name) {
    auto* control = form_->findChild<Control*>(name);
    if (control == nullptr) qFatal("no control %s", qPrintable(name));
    return control;
  }
  QLineEdit* Edit(int number) { return Find<QLineEdit>(QStringLiteral("Edit%1").arg(number)); }
  QPlainTextEdit* Memo() { return Find<QPlainTextEdit>("Memo1"); }
  QString Slot(int position) const {
    return lotviza::ToUnicode(form_->Query().LetterSlots[position].View());
  }

  std::unique_ptr<TForm1> form_;
};
