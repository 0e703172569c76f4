// The program's entry: the application object, then Form1 from its stored
// layout, shown with the focus in its first letter box. Closing the window
// ends the message loop and the program.
#include <QApplication>
#include <QFont>

#include "Boxes.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // The layout names "MS Sans Serif", which Linux seldom has. A face of
  // about its widths keeps every caption inside its fixed box (the usual
  // substitute is wide enough to clip the instruction line); without one,
  // fontconfig's choice serves.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
  lotviza::FixApplicationTitle();
  // The installed desktop entry is lotviza.desktop; naming it lets the
  // desktop put the running window under its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("lotviza"));
  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
