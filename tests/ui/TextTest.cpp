// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The window's texts: the Windows-1251 conversion, the ErrorBox's full-stop
// rule and the program's title.
#include <QTest>
#include <string>

#include "ui/ApplicationTitle.h"
#include "ui/Cp1251.h"
#include "ui/MessageBoxes.h"

using lotviza::FromUnicode;
using lotviza::ToUnicode;

// Checks text functions that need no window, mostly from tables: each slot named with _data fills
// rows, and Qt Test runs the slot of the same name without that suffix once per row. Encoded text
// stands in the tables as QByteArray and is turned into std::string, or back, around each call.
class TextTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryByteReadsBackUnchanged();
  void BytesAndCharacters_data();
  void BytesAndCharacters();
  void CharactersOutsideTheCodePageBecomeQuestionMarks_data();
  void CharactersOutsideTheCodePageBecomeQuestionMarks();
  void FullStop_data();
  void FullStop();
  void ApplicationTitleFromFileName_data();
  void ApplicationTitleFromFileName();
};

void TextTest::EveryByteReadsBackUnchanged() {
  std::string all;
  // The counter is an int because a char could not reach 256 to end the loop. Byte 0 goes in too,
  // so a conversion that stopped at a NUL would fail the size check.
  for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
  const QString text = ToUnicode(all);
  QCOMPARE(text.size(), 256);
  // Coming back unchanged means that no two bytes share a character, and that even 0x98, which
  // Windows-1251 leaves unassigned, survives.
  QCOMPARE(FromUnicode(text), all);
}

void TextTest::BytesAndCharacters_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("text");
  QTest::newRow("ASCII") << QByteArray("KOT 5 -") << QStringLiteral("KOT 5 -");
  QTest::newRow("capitals А..Я") << QByteArray("\xC0\xC1\xDF") << QStringLiteral("АБЯ");
  QTest::newRow("small а..я") << QByteArray("\xE0\xFF") << QStringLiteral("ая");
  QTest::newRow("Ё and ё") << QByteArray("\xA8\xB8") << QStringLiteral("Ёё");
  QTest::newRow("upper half signs")
      << QByteArray("\x80\x88\x96\xAB\xB9\xBB") << QStringLiteral("Ђ€–«№»");
  QTest::newRow("Ukrainian and Belarusian letters")
      << QByteArray("\xA5\xAA\xAF\xB2\xA1\xB4\xBA\xBF\xB3\xA2") << QStringLiteral("ҐЄЇІЎґєїіў");
}

void TextTest::BytesAndCharacters() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, text);
  // Each row is checked in both directions, so its text may hold only characters that the code
  // page has.
  QCOMPARE(ToUnicode(bytes.toStdString()), text);
  QCOMPARE(QByteArray::fromStdString(FromUnicode(text)), bytes);
}

void TextTest::CharactersOutsideTheCodePageBecomeQuestionMarks_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("Latin letter with diaeresis") << QStringLiteral("ä") << QByteArray("?");
  QTest::newRow("Chinese between spaces") << QStringLiteral(" 中 ") << QByteArray(" ? ");
  // U+1F600 takes two UTF-16 code units, so the four units of this text must give three bytes:
  // 0xCA, one question mark, 0xD2.
  QTest::newRow("beyond U+FFFF is one character")
      << QStringLiteral("К\U0001F600Т") << QByteArray("\xCA?\xD2");
  // Built from a QChar because a string literal cannot name a surrogate on its own.
  QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << QByteArray("?");
}

void TextTest::CharactersOutsideTheCodePageBecomeQuestionMarks() {
  // "?" is an ordinary character: the trim keeps it and a slot takes it.
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  // Only this direction is checked: a question mark cannot tell which character it replaced.
  QCOMPARE(QByteArray::fromStdString(FromUnicode(text)), bytes);
}

void TextTest::FullStop_data() {
  QTest::addColumn<QByteArray>("message");
  QTest::addColumn<QByteArray>("shown");
  QTest::newRow("ends with a letter")
      << QByteArray("File not found") << QByteArray("File not found.");
  QTest::newRow("ends with a digit") << QByteArray("I/O error 6") << QByteArray("I/O error 6.");
  QTest::newRow("conversion message") << QByteArray("'7a' is not a valid integer value")
                                      << QByteArray("'7a' is not a valid integer value.");
  // The last byte, 0xCE, is negative where char is signed, so a plain signed comparison with the
  // stop (0x2E) would put it below and add nothing.
  QTest::newRow("ends with a Cyrillic letter")
      << QByteArray("\xD1\xCB\xCE\xC2\xCE") << QByteArray("\xD1\xCB\xCE\xC2\xCE.");
  // This row and the hyphen's pin the boundary: a slash is 0x2F and gets a stop, while a hyphen is
  // 0x2D and gets none, like the parenthesis (0x29) and the space (0x20).
  QTest::newRow("ends with a slash, just above the stop") << QByteArray("a/") << QByteArray("a/.");
  QTest::newRow("ends with a full stop") << QByteArray("Done.") << QByteArray("Done.");
  QTest::newRow("ends with a hyphen, just below the stop") << QByteArray("a-") << QByteArray("a-");
  QTest::newRow("ends with a parenthesis") << QByteArray("(code 5)") << QByteArray("(code 5)");
  QTest::newRow("ends with a space") << QByteArray("trailing ") << QByteArray("trailing ");
  // There is no last character to look at, and the result stays empty rather than becoming a lone
  // stop.
  QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TextTest::FullStop() {
  QFETCH(QByteArray, message);
  QFETCH(QByteArray, shown);
  QCOMPARE(QByteArray::fromStdString(lotviza::WithFullStop(message.toStdString())), shown);
}

void TextTest::ApplicationTitleFromFileName_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("installed program") << "/usr/local/bin/lotviza"
                                     << "lotviza";
  QTest::newRow("first letter kept, the rest small") << "/opt/LotVIZA"
                                                     << "Lotviza";
  // A cut at the last dot would leave "Lotviza.bin" here.
  QTest::newRow("everything from the first dot dropped") << "/opt/Lotviza.bin.old"
                                                         << "Lotviza";
  // The folder has to go before the cut at the dot, or "/home/a" would be left.
  QTest::newRow("dots in the folder do not count") << "/home/a.b/prog"
                                                   << "prog";
  QTest::newRow("Cyrillic name") << QStringLiteral("/x/ЛОТВИЗА") << QStringLiteral("Лотвиза");
  QTest::newRow("no folder") << "lotviza"
                             << "lotviza";
  // The first dot is the first character, so nothing is left for a title.
  QTest::newRow("name starting with a dot") << "/x/.lotviza"
                                            << "";
}

void TextTest::ApplicationTitleFromFileName() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(lotviza::ApplicationTitle(path), title);
}

// A QCoreApplication is enough for these functions, so the suite runs without a display.
QTEST_GUILESS_MAIN(TextTest)
#include "TextTest.moc"
