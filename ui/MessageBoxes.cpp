// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <algorithm>

#include "ui/ApplicationTitle.h"
#include "ui/Cp1251.h"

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
