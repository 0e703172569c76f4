// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's one window.
//
// Its layout is stored in MainWindow.ui and built by setupUi; this class
// holds the handlers. The count box and the nine letter boxes write the
// query on every change of their text, a letter box moving the focus on to
// the next one; the three radio buttons choose the dictionary; the two
// search buttons run a search of the core into the results memo (through a
// MemoSink), with the PromptBox as its prompt; the exit button closes the
// window, which ends the program.
//
// Every handler runs through RunHandler, which shows any failure in the
// ErrorBox and returns to the event loop, so no exception ever reaches Qt.
// The window owns the program's one QueryState and SearchWork.
//
// A search runs on a thread of its own (SearchThread.h) while the window
// waits: it keeps drawing, holds its other input until the search is over
// (BusyWindow), and a request to close it ends the program at once, even
// while the search waits on its input.
#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "BusyWindow.h"
#include "QueryState.h"
#include "SearchRun.h"

class QCloseEvent;
class QLineEdit;

// The form generated from MainWindow.ui; only MainWindow.cpp needs to know it.
namespace Ui {
class MainWindow;
}

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  /// The letter boxes, one per position of the word.
  static constexpr int LetterBoxCount = 9;

  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  /// What the boxes and the radio buttons have entered so far.
  const lotviza::QueryState& Query() const { return query_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  using SearchCall = std::function<void(lotviza::ResultSink&, lotviza::Prompt&)>;

  /// The program's default failure display: runs handler and shows whatever
  /// it throws in the ErrorBox.
  void RunHandler(const std::function<void()>& handler);

  void ClearBoxes();
  void LetterBoxChanged(int position);
  /// Runs search into the results memo on the search thread; the window is
  /// busy meanwhile.
  void Search(const SearchCall& search);
  void ConnectHandlers();
  void FitOuterSize();

  std::unique_ptr<Ui::MainWindow> ui_;
  std::array<QLineEdit*, LetterBoxCount> letterBoxes_{};
  lotviza::QueryState query_;
  lotviza::SearchWork work_;
  std::unique_ptr<lotviza::BusyWindow> busy_;
  bool searchRunning_ = false;
  bool outerSizeFitted_ = false;
};
