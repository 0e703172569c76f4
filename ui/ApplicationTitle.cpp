// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ui/ApplicationTitle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

namespace lotviza {

int CaptionedWidth(const QString& caption) {
  // The window manager draws the caption in its title bar's font, bold in
  // most themes, between the frame's buttons: the window's icon on one side,
  // minimise, maximise and close on the other, each about a square of the
  // bar's height, with some padding between them.
  QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
  font.setBold(true);
  const QFontMetrics metrics(font);
  const int barHeight = metrics.height() + 8;
  return metrics.horizontalAdvance(caption) + 6 * barHeight;
}

QString ApplicationTitle(const QString& programPath) {
  const QString fileName = QFileInfo(programPath).fileName();
  const QString name = fileName.left(fileName.indexOf(u'.'));
  return name.left(1) + name.mid(1).toLower();
}

// The title is kept as the application's name: it is fixed with the
// application object and read wherever a box is shown.
void FixApplicationTitle() {
  QCoreApplication::setApplicationName(ApplicationTitle(QCoreApplication::applicationFilePath()));
}

QString ApplicationTitle() { return QCoreApplication::applicationName(); }

}  // namespace lotviza
