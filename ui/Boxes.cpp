// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "Boxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "Cp1251.h"

namespace lotviza {

namespace {

// A message box that stands in the middle of its screen and is wide enough
// for its caption. QMessageBox settles its size only as it is shown, after
// QDialog has placed it, from its layout's least size: a strut across the
// layout's top row makes that the caption's width, and the place is set
// again from the final size before the box appears.
class CentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    if (grid != nullptr && strut_ == nullptr) {
      const QMargins margins = grid->contentsMargins();
      // Never wider than the screen, however long the program's name.
      const int width =
          std::min(CaptionedWidth(windowTitle()), screen()->availableGeometry().width());
      strut_ = new QSpacerItem(width - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                               QSizePolicy::Minimum);
      grid->addItem(strut_, 0, 0, 1, grid->columnCount());
    }
    QMessageBox::showEvent(event);
    move(screen()->availableGeometry().center() - rect().center());
  }

 private:
  QSpacerItem* strut_ = nullptr;  // owned by the layout
};

}  // namespace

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

std::string WithFullStop(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text.push_back('.');
  return text;
}

void PromptBox(const QString& text) {
  // Without a parent the box is modal for the whole application.
  CentredMessageBox box(QMessageBox::NoIcon, ApplicationTitle(), text, QMessageBox::Ok);
  box.setObjectName("PromptBox");
  box.setDefaultButton(QMessageBox::Ok);
  box.setEscapeButton(QMessageBox::Ok);
  box.exec();
}

void ErrorBox(std::string_view message) {
  CentredMessageBox box(QMessageBox::Critical, ApplicationTitle(), ToUnicode(WithFullStop(message)),
                        QMessageBox::Ok);
  box.setObjectName("ErrorBox");
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

void PromptBoxPrompt::Show(std::string_view text) { PromptBox(ToUnicode(text)); }

}  // namespace lotviza
