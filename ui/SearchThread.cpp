// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "SearchThread.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Boxes.h"
#include "Cp1251.h"
#include "MemoSink.h"

namespace lotviza {

namespace {

// The lines found, on their way from the worker to the memo. The worker
// puts, the window's thread takes whatever has come whenever it gets to it;
// a worker far ahead of the memo waits, so the lines on their way never
// take more than about a megabyte.
class LineQueue {
 public:
  LineQueue(QObject& windowThread, MemoSink& memo) : windowThread_(windowThread), memo_(memo) {}

  // On the worker.
  void Put(std::string_view line) {
    std::unique_lock lock(mutex_);
    roomLeft_.wait(lock, [this] { return bytes_ < BytesLimit; });
    const bool wasEmpty = lines_.empty();
    lines_.emplace_back(line);
    bytes_ += line.size() + sizeof(std::string);
    lock.unlock();
    // One call on the window's thread takes everything that comes until it
    // runs.
    if (wasEmpty) {
      QMetaObject::invokeMethod(
          &windowThread_, [this] { TakeIntoMemo(); }, Qt::QueuedConnection);
    }
  }

  // On the window's thread: the lines that have come are added to the
  // memo. They are shown at once when the memo was last shown a while ago,
  // otherwise a little later: showing costs a layout pass and a scroll,
  // too much for every small batch of a fast search.
  void TakeIntoMemo() {
    std::vector<std::string> lines;
    {
      std::lock_guard lock(mutex_);
      lines.swap(lines_);
      bytes_ = 0;
    }
    roomLeft_.notify_one();
    if (lines.empty()) return;
    for (const std::string& line : lines) memo_.AppendLine(line);
    const qint64 sinceShown = sinceShown_.isValid() ? sinceShown_.elapsed() : ShowInterval;
    if (sinceShown >= ShowInterval) {
      ShowMemo();
    } else if (!showScheduled_) {
      showScheduled_ = true;
      QTimer::singleShot(ShowInterval - sinceShown, &windowThread_, [this] { ShowMemo(); });
    }
  }

 private:
  static constexpr std::size_t BytesLimit = 1024 * 1024;
  static constexpr qint64 ShowInterval = 100;  // milliseconds

  void ShowMemo() {
    memo_.Finish();
    sinceShown_.start();
    showScheduled_ = false;
  }

  QObject& windowThread_;
  MemoSink& memo_;
  std::mutex mutex_;
  std::condition_variable roomLeft_;
  std::vector<std::string> lines_;
  std::size_t bytes_ = 0;
  QElapsedTimer sinceShown_;  // invalid until the memo is first shown
  bool showScheduled_ = false;
};

class QueueSink final : public ResultSink {
 public:
  explicit QueueSink(LineQueue& queue) : queue_(queue) {}
  bool AppendLine(std::string_view text) override {
    queue_.Put(text);
    return true;
  }

 private:
  LineQueue& queue_;
};

// The prompt is shown on the window's thread; the worker waits until the
// user has closed it.
class WindowThreadPrompt final : public Prompt {
 public:
  explicit WindowThreadPrompt(QObject& windowThread) : windowThread_(windowThread) {}
  void Show(std::string_view text) override {
    const QString shown = ToUnicode(text);
    QMetaObject::invokeMethod(
        &windowThread_, [&shown] { PromptBox(shown); }, Qt::BlockingQueuedConnection);
  }

 private:
  QObject& windowThread_;
};

}  // namespace

void RunSearchThread(const SearchCall& search, MemoSink& memo) {
  // The loop lives on the window's thread and, until the worker is joined,
  // receives everything the worker sends there.
  QEventLoop waiting;
  LineQueue lines(waiting, memo);
  std::exception_ptr failure;
  std::atomic<bool> ended = false;
  std::thread worker([&] {
    QueueSink sink(lines);
    WindowThreadPrompt prompt(waiting);
    try {
      search(sink, prompt);
    } catch (...) {
      failure = std::current_exception();
    }
    ended = true;
    QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
  });
  waiting.exec();
  if (!ended) {
    // The application itself is quitting (its session ends, say), which
    // leaves every event loop, while the search may wait on its input for
    // good: the program ends here, as closing the window would end it.
    std::_Exit(EXIT_SUCCESS);
  }
  worker.join();
  lines.TakeIntoMemo();
  if (failure) std::rethrow_exception(failure);
}

}  // namespace lotviza
