// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's entry: the application object, then the window from its stored
// layout, shown with the focus in its first letter box. Closing the window
// ends the message loop and the program.
#include <fcntl.h>

#include <QApplication>
#include <cerrno>

#include "Boxes.h"
#include "MainWindow.h"

// A program started without one of the descriptors 0, 1 and 2 would see the
// first file it opens take that number: its X connection, say, which a
// search with no dictionary chosen would then read as standard input, or
// into which Qt would write its warnings. Each one that is closed is opened
// on /dev/null, as a desktop starts its programs.
static void OpenMissingStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lowest free number is fd itself, the lower ones being open.
    if (open("/dev/null", O_RDWR) != fd) return;
  }
}

int main(int argc, char* argv[]) {
  OpenMissingStandardDescriptors();
  QApplication application(argc, argv);
  lotviza::FixApplicationTitle();
  // The installed desktop entry is lotviza.desktop; naming it lets the
  // desktop put the running window under its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("lotviza"));
  MainWindow window;
  window.show();
  return QApplication::exec();
}
