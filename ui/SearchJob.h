// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// A search of the core as a job: it runs on a thread of its own while the
// window's thread goes on with its event loop, and it tells its end by a
// signal.
//
// The core reads its dictionary with blocking reads, and standard input may
// be a pipe that stays open for good, or endless. Run on the window's
// thread, such a read would leave the window unable to draw or to close; on
// the job's thread it leaves the window free. Meanwhile the window's thread
// draws and takes the lines found into the results memo as they come (at
// most every tenth of a second). A line is converted to Unicode once, on
// the thread that finds it, into a piece of text (ResultText) that the
// window's thread hands to the memo whole.
//
// Every run reads through a SystemSource of its own, so a job that is
// cancelled (the window closes) wakes a read that waits, stops at the next
// line it would hand over, and ends without a word: Ended is not sent then.
// Destroying a running job cancels it and waits for its thread a moment;
// a thread still held up in the system after that (a read of a hung file
// system, say) is left to end with the process, with nothing of the window
// in its hands.
#pragma once

#include <QObject>
#include <exception>
#include <functional>
#include <memory>

#include "search/SearchRun.h"

class QPlainTextEdit;

namespace lotviza {

class SearchJob final : public QObject {
  Q_OBJECT

 public:
  /// The part of a search that runs on the job's thread: a call of the core
  /// with the working values and the sink it is given. Whatever the search
  /// asks of the user (the count's prompt) is settled before it starts.
  using Call = std::function<void(SearchWork&, ResultSink&)>;

  /// The lines found go to results, through a MemoSink.
  explicit SearchJob(QPlainTextEdit& results, QObject* parent = nullptr);
  ~SearchJob() override;
  SearchJob(const SearchJob&) = delete;
  SearchJob& operator=(const SearchJob&) = delete;

  /// Starts call; the job must not be running. What call touches on the
  /// window's side must stay as it is until Ended.
  void Start(Call call);
  /// Stops the run as soon as it can; Ended is not sent for it.
  void Cancel();

 signals:
  /// The run is over and every line it found is in the memo; failure is
  /// what it threw, or null.
  void Ended(std::exception_ptr failure);

 private:
  struct Run;
  class PieceSink;

  void TakeLines();
  void Finish();

  QPlainTextEdit& results_;
  std::shared_ptr<Run> run_;
};

}  // namespace lotviza
