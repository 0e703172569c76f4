// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// What the window's test suites share: a fresh MainWindow for every test, shown
// and active, working in a temporary directory that holds the suite's
// dic1.txt (Dictionary1, or none); its controls found by name, and its query
// read back as text.
#pragma once

#include <QAbstractButton>
#include <QLineEdit>
#include <QObject>
#include <QPlainTextEdit>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ui/Cp1251.h"
#include "ui/MainWindow.h"

/// The dic1.txt of the suites that search: five-letter headwords with К
/// first (two with Т fourth), one with Т first, and two shorter ones.
inline const QStringList Dictionary1 = {
    QStringLiteral("КОШКА домашнее животное"),
    QStringLiteral("КОТ самец кошки"),
    QStringLiteral("КАРТА лист с изображением местности"),
    QStringLiteral("КНУТ плеть"),
    QStringLiteral("КВОТА доля"),
    QStringLiteral("ТОСКА грусть"),
};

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
  QLineEdit* CountBox() { return Find<QLineEdit>("countBox"); }
  /// position 1..9
  QLineEdit* LetterBox(int position) {
    return Find<QLineEdit>(QStringLiteral("letterBox%1").arg(position));
  }
  QPlainTextEdit* Results() { return Find<QPlainTextEdit>("results"); }
  /// Waits until the window is free again: the search over, its failure
  /// shown.
  void WaitForSearch();
  /// Clicks a search button and waits for the search.
  void Search(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
    WaitForSearch();
  }
  QString Slot(int position) const {
    return lotviza::ToUnicode(form_->Query().LetterSlots[position].View());
  }

  std::unique_ptr<lotviza::MainWindow> form_;

 private:
  QStringList dictionary1_;
  QTemporaryDir directory_;
  QString previousDirectory_;
};
