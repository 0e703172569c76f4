// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "ui/SearchJob.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "search/ByteSource.h"
#include "ui/MemoSink.h"
#include "ui/ResultText.h"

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

std::size_t BytesOf(const ResultText& text) {
  return static_cast<std::size_t>(text.Size()) * sizeof(QChar) + sizeof(ResultText);
}

}  // namespace

// What the job's thread and the window's thread share. The thread holds it
// as long as it runs, so a thread the job has let go touches only this.
struct SearchJob::Run {
  SystemSource Source;
  SearchWork Work{Source};
  std::thread Thread;

  std::mutex Mutex;
  std::condition_variable Changed;  // room for lines, cancelled, ended
  SearchJob* Job = nullptr;         // where to post to; null once the job has let go
  std::vector<ResultText> Pieces;   // found, not yet in the memo
  std::size_t Bytes = 0;
  bool Cancelled = false;
  bool Ended = false;
  std::exception_ptr Failure;

  // The window's side, on its thread only.
  std::unique_ptr<MemoSink> Memo;
  QElapsedTimer SinceShown;  // invalid until the memo is first shown
  bool ShowScheduled = false;
};

// The run's sink on the job's thread: the lines go, as text, to the
// window's thread. The lines of one reader are converted into the last
// piece on their way; a part's lines come as a piece of their own, made on
// its worker.
class SearchJob::PieceSink final : public ResultSink {
 public:
  PieceSink(Run& run, bool atLineStart) : run_(run), atLineStart_(atLineStart) {}

  bool AppendLine(std::string_view text) override {
    std::unique_lock lock(run_.Mutex);
    if (!WaitForRoom(lock)) return false;
    const bool wasEmpty = run_.Pieces.empty();
    if (wasEmpty || !extendsLast_ || run_.Pieces.back().Size() >= MemoSink::PieceLength) {
      run_.Pieces.emplace_back(atLineStart_);
      extendsLast_ = true;
    }
    ResultText& piece = run_.Pieces.back();
    const std::size_t before = BytesOf(piece);
    piece.Add(text);
    atLineStart_ = piece.AtLineStart();
    run_.Bytes += BytesOf(piece) - before;
    if (wasEmpty) Post();
    return true;
  }

  std::unique_ptr<LineBatch> MakeBatch() override { return std::make_unique<ResultText>(); }

  bool AppendBatch(std::unique_ptr<LineBatch> batch) override {
    auto& piece = static_cast<ResultText&>(*batch);
    if (piece.Empty()) return true;
    piece.Follow(atLineStart_);
    atLineStart_ = piece.AtLineStart();
    std::unique_lock lock(run_.Mutex);
    if (!WaitForRoom(lock)) return false;
    const bool wasEmpty = run_.Pieces.empty();
    run_.Bytes += BytesOf(piece);
    run_.Pieces.push_back(std::move(piece));
    extendsLast_ = false;
    if (wasEmpty) Post();
    return true;
  }

 private:
  bool WaitForRoom(std::unique_lock<std::mutex>& lock) {
    run_.Changed.wait(lock, [&] { return run_.Cancelled || run_.Bytes < LinesInFlightLimit; });
    return !run_.Cancelled;
  }

  // One call on the window's thread takes everything that comes until it
  // runs.
  void Post() {
    if (run_.Job != nullptr) {
      QMetaObject::invokeMethod(run_.Job, &SearchJob::TakeLines, Qt::QueuedConnection);
    }
  }

  Run& run_;
  bool atLineStart_;         // where the next line starts, the run's lines so far in the memo
  bool extendsLast_ = true;  // the last piece takes more lines
};

SearchJob::SearchJob(QPlainTextEdit& results, QObject* parent)
    : QObject(parent), results_(results) {}

SearchJob::~SearchJob() { Cancel(); }

void SearchJob::Start(Call call) {
  auto run = std::make_shared<Run>();
  run->Job = this;
  run->Memo = std::make_unique<MemoSink>(results_);
  // Nothing else edits the memo while the search runs.
  const bool atLineStart = run->Memo->AtLineStart();

  run->Thread = std::thread([run, call = std::move(call), atLineStart] {
    PieceSink sink(*run, atLineStart);
    std::exception_ptr failure;
    try {
      call(run->Work, sink);
    } catch (...) {
      failure = std::current_exception();
    }
    std::lock_guard lock(run->Mutex);
    run->Ended = true;
    run->Failure = failure;
    run->Changed.notify_all();
    if (run->Job != nullptr) {
      QMetaObject::invokeMethod(run->Job, &SearchJob::Finish, Qt::QueuedConnection);
    }
  });
  // Running only once there is a thread; what it posts comes after this.
  run_ = run;
}

void SearchJob::TakeLines() {
  if (!run_) return;
  Run& run = *run_;
  std::vector<ResultText> pieces;
  {
    std::lock_guard lock(run.Mutex);
    pieces.swap(run.Pieces);
    run.Bytes = 0;
  }
  run.Changed.notify_all();
  if (pieces.empty()) return;
  for (ResultText& piece : pieces) run.Memo->Append(piece);
  // Shown at once when the memo was last shown a while ago, otherwise a
  // little later.
  const qint64 sinceShown = run.SinceShown.isValid() ? run.SinceShown.elapsed() : ShowInterval;
  auto showMemo = [this, shown = std::weak_ptr<Run>(run_)] {
    const std::shared_ptr<Run> current = shown.lock();
    if (current == nullptr || current != run_) return;
    current->Memo->Finish();
    current->SinceShown.start();
    current->ShowScheduled = false;
  };
  if (sinceShown >= ShowInterval) {
    showMemo();
  } else if (!run.ShowScheduled) {
    run.ShowScheduled = true;
    QTimer::singleShot(ShowInterval - sinceShown, this, showMemo);
  }
}

void SearchJob::Finish() {
  if (!run_) return;
  {
    std::lock_guard lock(run_->Mutex);
    if (!run_->Ended) return;  // a call of a run that was cancelled
  }
  run_->Thread.join();
  TakeLines();
  // Every line found is in the memo, caret after it, before the end is told.
  run_->Memo.reset();
  const std::exception_ptr failure = run_->Failure;
  run_.reset();
  emit Ended(failure);
}

void SearchJob::Cancel() {
  if (!run_) return;
  const std::shared_ptr<Run> run = std::move(run_);
  std::unique_lock lock(run->Mutex);
  run->Cancelled = true;
  run->Job = nullptr;
  run->Changed.notify_all();
  run->Source.Cancel();
  if (run->Changed.wait_for(lock, EndWait, [&] { return run->Ended; })) {
    lock.unlock();
    run->Thread.join();
  } else {
    // Held up in the system: it ends with the process.
    run->Thread.detach();
  }
  // The lines that have come stay; the memo is left as it is.
  run->Memo.reset();
}

}  // namespace lotviza
