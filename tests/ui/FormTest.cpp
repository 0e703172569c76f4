// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "FormTest.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <string>

#include "Boxes.h"

void FormTest::WriteDictionary(const QString& path, const QStringList& lines) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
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

void FormTest::cleanupTestCase() { QDir::setCurrent(previousDirectory_); }

void FormTest::init() {
  if (!dictionary1_.isEmpty()) WriteDictionary("dic1.txt", dictionary1_);
  form_ = std::make_unique<MainWindow>();
  form_->show();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void FormTest::cleanup() { form_.reset(); }
