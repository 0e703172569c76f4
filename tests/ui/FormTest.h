// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the window's test suites share: a fresh Form1 for every test, shown
// and active, working in a temporary directory that holds the suite's
// dic1.txt; its controls found by name, and its query read back as text.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "Cp1251.h"
#include "Unit1.h"

class FormTest : public QObject {
  Q_OBJECT

 public:
  /// dictionary1 is written as dic1.txt before every test (nothing when
  /// empty), one line per entry with CR LF after each.
  explicit FormTest(QStringList dictionary1 = {}) : dictionary1_(std::move(dictionary1)) {}

  /// Writes lines as a dictionary file in the dictionaries' encoding.
  static void WriteDictionary(const QString& path, const QStringList& lines);

 protected slots:
  void initTestCase();
  void cleanupTestCase();
  void init();
  void cleanup();

 protected:
  template <typename Control = QWidget>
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

 private:
  QStringList dictionary1_;
  QTemporaryDir directory_;
  QString previousDirectory_;
};
