#include "Boxes.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include "Cp1251.h"

namespace lotviza {

namespace {

// A message box that stands in the middle of its screen. QMessageBox settles
// its size only as it is shown, after QDialog has placed it, so the place is
// set again from the final size before the box appears.
class CentredMessageBox final : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    move(screen()->availableGeometry().center() - rect().center());
  }
};

}  // namespace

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
