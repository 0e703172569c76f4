// The program's entry: the application object, then Form1 from its stored
// layout, shown with the focus in its first letter box. Closing the window
// ends the message loop and the program.
#include <QApplication>

#include "Boxes.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  lotviza::FixApplicationTitle();
  TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
