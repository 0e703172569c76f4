// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "SearchJob.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Boxes.h"
#include "ByteSource.h"
#include "Cp1251.h"
#include "MemoSink.h"

namespace lotviza {

namespace {

// Lines on their way to the memo never take more than about this much: a
// run far ahead of the memo waits.
constexpr std::size_t LinesInFlightLimit = 1024 * 1024;
// Showing the memo costs a layout pass and a scroll, too much for every
// small batch of a fast search.
constexpr qint64 ShowInterval = 100;  // milliseconds
// How long a cancelled run may take to end before the job lets it go.
constexpr auto EndWait = std::chrono::milliseconds(200);

}  // namespace

// What the job's thread and the window's thread share. The thread holds it
// as long as it runs, so a thread the job has let go touches only this.
struct SearchJob::Run {
  SystemSource source;
  SearchWork work{source};
  std::thread thread;

  std::mutex mutex;
  std::condition_variable changed;  // room for lines, the prompt closed, cancelled, ended
  SearchJob* job = nullptr;         // where to post to; null once the job has let go
  std::vector<std::string> lines;   // found, not yet in the memo
  std::size_t bytes = 0;
  bool promptShown = false;
  bool cancelled = false;
  bool ended = false;
  std::exception_ptr failure;

  // The window's side, on its thread only.
  std::unique_ptr<MemoSink> memo;
  QElapsedTimer sinceShown;  // invalid until the memo is first shown
  bool showScheduled = false;
};

namespace {

// The run's sink on the job's thread: the lines go to the window's thread.
class LineSink final : public ResultSink {
 public:
  explicit LineSink(std::function<bool(std::string_view)> put) : put_(std::move(put)) {}
  bool AppendLine(std::string_view text) override { return put_(text); }

 private:
  std::function<bool(std::string_view)> put_;
};

// The run's prompt on the job's thread: shown on the window's thread, the
// run waiting until the user has closed it.
class WindowPrompt final : public Prompt {
 public:
  explicit WindowPrompt(std::function<void(std::string_view)> show) : show_(std::move(show)) {}
  void Show(std::string_view text) override { show_(text); }

 private:
  std::function<void(std::string_view)> show_;
};

}  // namespace

SearchJob::SearchJob(QPlainTextEdit& results, QObject* parent)
    : QObject(parent), results_(results) {}

SearchJob::~SearchJob() { Cancel(); }

void SearchJob::Start(Call call) {
  auto run = std::make_shared<Run>();
  run->job = this;
  run->memo = std::make_unique<MemoSink>(results_);

  auto put = [&run = *run](std::string_view text) {
    std::unique_lock lock(run.mutex);
    run.changed.wait(lock, [&] { return run.cancelled || run.bytes < LinesInFlightLimit; });
    if (run.cancelled) return false;
    const bool wasEmpty = run.lines.empty();
    run.lines.emplace_back(text);
    run.bytes += text.size() + sizeof(std::string);
    // One call on the window's thread takes everything that comes until it
    // runs.
    if (wasEmpty && run.job != nullptr) {
      QMetaObject::invokeMethod(run.job, &SearchJob::TakeLines, Qt::QueuedConnection);
    }
    return true;
  };
  // The box's call holds the run: it may come after the job has let go.
  auto show = [run](std::string_view text) {
    const QString shown = ToUnicode(text);
    std::unique_lock lock(run->mutex);
    if (run->job == nullptr) return;
    run->promptShown = true;
    QMetaObject::invokeMethod(
        run->job,
        [run, shown] {
          if (!run->cancelled) PromptBox(shown);
          std::lock_guard closed(run->mutex);
          run->promptShown = false;
          run->changed.notify_all();
        },
        Qt::QueuedConnection);
    run->changed.wait(lock, [&] { return run->cancelled || !run->promptShown; });
  };

  run->thread = std::thread([run, call = std::move(call), put, show] {
    LineSink sink(put);
    WindowPrompt prompt(show);
    std::exception_ptr failure;
    try {
      call(run->work, sink, prompt);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(run->mutex);
    run->ended = true;
    run->failure = failure;
    run->changed.notify_all();
    if (run->job != nullptr) {
      QMetaObject::invokeMethod(run->job, &SearchJob::Finish, Qt::QueuedConnection);
    }
  });
  // Running only once there is a thread; what it posts comes after this.
  run_ = run;
}

void SearchJob::TakeLines() {
  if (!run_) return;
  Run& run = *run_;
  std::vector<std::string> lines;
  {
    std::lock_guard lock(run.mutex);
    lines.swap(run.lines);
    run.bytes = 0;
  }
  run.changed.notify_all();
  if (lines.empty()) return;
  for (const std::string& line : lines) run.memo->AppendLine(line);
  // Shown at once when the memo was last shown a while ago, otherwise a
  // little later.
  const qint64 sinceShown = run.sinceShown.isValid() ? run.sinceShown.elapsed() : ShowInterval;
  auto showMemo = [this, shown = std::weak_ptr<Run>(run_)] {
    const std::shared_ptr<Run> current = shown.lock();
    if (current == nullptr || current != run_) return;
    current->memo->Finish();
    current->sinceShown.start();
    current->showScheduled = false;
  };
  if (sinceShown >= ShowInterval) {
    showMemo();
  } else if (!run.showScheduled) {
    run.showScheduled = true;
    QTimer::singleShot(ShowInterval - sinceShown, this, showMemo);
  }
}

void SearchJob::Finish() {
  if (!run_) return;
  {
    std::lock_guard lock(run_->mutex);
    if (!run_->ended) return;  // a call of a run that was cancelled
  }
  run_->thread.join();
  TakeLines();
  // Every line found is in the memo, caret after it, before the end is told.
  run_->memo.reset();
  const std::exception_ptr failure = run_->failure;
  run_.reset();
  emit Ended(failure);
}

void SearchJob::Cancel() {
  if (!run_) return;
  const std::shared_ptr<Run> run = std::move(run_);
  std::unique_lock lock(run->mutex);
  run->cancelled = true;
  run->job = nullptr;
  run->changed.notify_all();
  run->source.Cancel();
  if (run->changed.wait_for(lock, EndWait, [&] { return run->ended; })) {
    lock.unlock();
    run->thread.join();
  } else {
    // Held up in the system: it ends with the process.
    run->thread.detach();
  }
  // The lines that have come stay; the memo is left as it is.
  run->memo.reset();
}

}  // namespace lotviza
