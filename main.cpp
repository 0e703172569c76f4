// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's entry: the application object, then the window from its stored
// layout, shown with the focus in its first letter box. Closing the window
// ends the message loop and the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/Format.h"
#include "ui/ApplicationTitle.h"
#include "ui/MainWindow.h"
#include "ui/MessageBoxes.h"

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

// The dictionaries are read from the working directory. Started in a folder
// that holds none of dic1.txt, dic2.txt and dic3.txt (from a terminal
// anywhere), the program moves to the folder its own dictionaries were
// installed in, LOTVIZA_DICTIONARY_DIR relative to the program's folder; a
// folder that holds any of the three (a user's own dictionaries) is kept.
// Decided once, at start; the searches then read the working directory as
// ever. A program that is not installed (the build tree) finds no such
// folder and stays where it was started.
static void MoveToInstalledDictionariesIfNoneHere() {
  for (const std::string_view name : lotviza::format::DictionaryFileNames) {
    struct stat info;
    // Anything but "no such file" (a dangling link, a folder that cannot be
    // read) counts as a dictionary here.
    if (lstat(std::string(name).c_str(), &info) == 0 || errno != ENOENT) return;
  }
  char program[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program);
  if (length <= 0 || length == static_cast<ssize_t>(sizeof program)) return;
  std::string folder(program, static_cast<std::size_t>(length));
  folder.erase(folder.rfind('/') + 1);
  folder += LOTVIZA_DICTIONARY_DIR;
  if (chdir(folder.c_str()) != 0) return;  // not installed: stays here
}

// Started with no graphical session to show the window in (no DISPLAY, or
// one that cannot be reached), Qt would abort with a core dump and advise
// reinstalling. Instead the program says in one line what it needs, naming
// the variable that told where to look, and exits with status 1. Qt's
// messages while it connects are held back, and passed on once it has.
namespace {

std::vector<std::pair<QtMsgType, QString>> heldMessages;
QtMessageHandler passedOn = nullptr;

void HoldStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    heldMessages.emplace_back(type, text);
    return;
  }
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  const char* variable = platform.startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY";
  const QByteArray value = qgetenv(variable);
  if (value.isEmpty()) {
    std::fprintf(stderr,
                 "lotviza: needs a graphical session to show its window, but %s is not set\n",
                 variable);
  } else {
    std::fprintf(stderr,
                 "lotviza: needs a graphical session to show its window, but %s=%s cannot be "
                 "reached\n",
                 variable, value.constData());
  }
  (void)context;
  std::_Exit(1);
}

void PassOnStartMessages() {
  qInstallMessageHandler(passedOn);
  for (const auto& [type, text] : std::exchange(heldMessages, {})) {
    if (passedOn) {
      passedOn(type, QMessageLogContext(), text);
    } else {
      std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  OpenMissingStandardDescriptors();
  MoveToInstalledDictionariesIfNoneHere();
  // The program reads no command line: Qt is given only the program's name,
  // so that none of its own options (-reverse, -style …) applies.
  char fallbackName[] = "lotviza";
  char* qtArguments[] = {argc > 0 && argv[0] != nullptr ? argv[0] : fallbackName, nullptr};
  int qtArgumentCount = 1;
  passedOn = qInstallMessageHandler(HoldStartMessage);
  QApplication application(qtArgumentCount, qtArguments);
  PassOnStartMessages();
  lotviza::FixApplicationTitle();
  // The installed desktop entry is lotviza.desktop; naming it lets the
  // desktop put the running window under its launcher.
  QGuiApplication::setDesktopFileName(QStringLiteral("lotviza"));
  lotviza::MainWindow window;
  window.show();
  return QApplication::exec();
}
