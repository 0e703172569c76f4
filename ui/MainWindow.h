// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's one window.
//
// Its layout is stored in MainWindow.ui and built by setupUi; this class
// holds the handlers. The count box and the nine letter boxes write the
// query on every change of their text, a letter box moving the focus on to
// the next one; the three radio buttons choose the dictionary; the two
// search buttons resolve the count here, with the PromptBox as its prompt,
// and then run a search of the core into the results memo; the exit button
// closes the window, which ends the program.
//
// Every handler runs through RunHandler, which shows any failure in the
// ErrorBox and returns to the event loop, so no exception ever reaches Qt.
// The window owns the program's one QueryState.
//
// One search runs at a time, as a job on a thread of its own (SearchJob.h):
// a click starts it and returns, and the job's end, with its failure shown,
// makes the window free again. Meanwhile the window draws, and holds its
// other input until then, with the busy cursor (InputHolder); the handlers that change the query
// or start a search, whatever calls them, wait their turn the same way, so
// the query stays as the search found it. Closing the window cancels the
// search, even one that waits on its input for good, and the program ends
// through its normal exit.
#pragma once

#include <QWidget>
#include <array>
#include <exception>
#include <functional>
#include <memory>

#include "search/QueryState.h"
#include "search/SearchRun.h"
#include "search/Sink.h"
#include "ui/InputHolder.h"
#include "ui/SearchJob.h"

class QCloseEvent;
class QLineEdit;

// The form generated from MainWindow.ui; only MainWindow.cpp needs to know it.
namespace Ui {
class MainWindow;
}

namespace lotviza {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  /// The letter boxes, one per position of the word.
  static constexpr int LetterBoxCount = 9;

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  /// What the boxes and the radio buttons have entered so far.
  const QueryState& Query() const { return query_; }
  /// A search runs, or its failure is being shown, or what came meanwhile
  /// still waits its turn.
  bool IsBusy() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  /// The program's default failure display: runs handler and shows whatever
  /// it throws in the ErrorBox.
  void RunHandler(const std::function<void()>& handler);

  void ClearBoxes();
  void LetterBoxChanged(int position);
  /// A search of the core with its count resolved already.
  using SearchCall = std::function<void(const QueryState&, SearchWork&, ResultSink&)>;

  /// Starts search into the results memo; the window is busy until it ends.
  void StartSearch(SearchCall search);
  void SearchEnded(const std::exception_ptr& failure);
  void ConnectHandlers();
  void FitOuterSize();

  std::unique_ptr<Ui::MainWindow> ui_;
  std::array<QLineEdit*, LetterBoxCount> letterBoxes_{};
  QueryState query_;
  std::unique_ptr<InputHolder> input_;
  std::unique_ptr<SearchJob> job_;
  bool outerSizeFitted_ = false;
};

}  // namespace lotviza
