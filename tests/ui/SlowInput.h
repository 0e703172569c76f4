// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The process's standard input as a pipe that a search waits on: the first
// lines are in it at once, the rest come, and the pipe is closed, when the
// test says so (at the latest after ten seconds, or when it goes).
#pragma once

#include <unistd.h>

#include <QString>
#include <QStringList>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>

#include "ui/Cp1251.h"

/// Points the process's standard input at another descriptor while it lives.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(int fd) : saved_(dup(STDIN_FILENO)) { dup2(fd, STDIN_FILENO); }
  ~StandardInputFrom() {
    dup2(saved_, STDIN_FILENO);
    close(saved_);
  }
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

 private:
  int saved_;
};

class SlowInput {
 public:
  SlowInput(const QStringList& first, const QStringList& rest) {
    int ends[2];
    if (pipe(ends) != 0) qFatal("no pipe");
    input_.emplace(ends[0]);
    close(ends[0]);
    writer_ = std::thread(
        [write_end = ends[1], first = Bytes(first), rest = Bytes(rest), go = go_.get_future()] {
          (void)!write(write_end, first.data(), first.size());
          go.wait_for(std::chrono::seconds(10));
          (void)!write(write_end, rest.data(), rest.size());
          close(write_end);
        });
  }
  ~SlowInput() {
    Finish();
    writer_.join();
  }
  SlowInput(const SlowInput&) = delete;
  SlowInput& operator=(const SlowInput&) = delete;

  /// The rest is written and the pipe closed.
  void Finish() {
    if (finished_) return;
    finished_ = true;
    go_.set_value();
  }

 private:
  // Lines in the dictionaries' encoding, each with CR LF after it.
  static std::string Bytes(const QStringList& lines) {
    std::string bytes;
    for (const QString& line : lines) bytes += lotviza::FromUnicode(line) + "\r\n";
    return bytes;
  }

  std::optional<StandardInputFrom> input_;
  std::promise<void> go_;
  bool finished_ = false;
  std::thread writer_;
};
