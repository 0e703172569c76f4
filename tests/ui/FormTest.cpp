// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "FormTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <string>

#include "ui/ApplicationTitle.h"
#include "ui/MessageBoxes.h"

// Runs the tests inside a temporary directory: the suite enters it first, so the relative
// dictionary names written before each window land there, and a search is waited for by running
// the event loop.
void FormTest::WriteDictionary(const QString& path, const QStringList& lines) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  // The file is not opened in text mode, so each CR LF is written as it stands; an empty list
  // still gives one.
  const std::string bytes = lotviza::FromUnicode(lines.join("\r\n") + "\r\n");
  QCOMPARE(file.write(bytes.data(), static_cast<qint64>(bytes.size())),
           static_cast<qint64>(bytes.size()));
}

void FormTest::initTestCase() {
  lotviza::FixApplicationTitle();
  QVERIFY(directory_.isValid());
  previousDirectory_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(directory_.path()));
}

// Left before directory_ is destroyed, as some systems cannot remove the current directory.
void FormTest::cleanupTestCase() { QDir::setCurrent(previousDirectory_); }

void FormTest::init() {
  if (!dictionary1_.isEmpty()) WriteDictionary("dic1.txt", dictionary1_);
  form_ = std::make_unique<lotviza::MainWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void FormTest::cleanup() { form_.reset(); }

void FormTest::WaitForSearch() {
  // Woken by every event, the search's end among them; a thousand searches
  // in a row must not wait a polling interval each.
  QElapsedTimer waited;
  waited.start();
  QTimer wake;
  // With no other event, WaitForMoreEvents would sleep past the 10 s limit; this tick gets it
  // checked.
  wake.start(100);
  while (form_->IsBusy() && waited.elapsed() < 10'000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QVERIFY2(!form_->IsBusy(), "the search did not end within 10 s");
}
