// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT

// The program's one window, Form1 of class TForm1.
//
// Its layout is stored in Unit1.ui and built by setupUi; this unit holds the
// handlers. The count box Edit1 and the letter boxes Edit2..Edit10 write the
// query on every change of their text, the letter boxes moving the focus on
// to the next box; the radio buttons choose the dictionary; the two search
// buttons run a search of the core into Memo1 (through a MemoSink), with the
// PromptBox as its prompt; BitBtn1 closes the window, which ends the program.
//
// Every handler runs through RunHandler, which shows any failure in the
// ErrorBox and returns to the event loop, so no exception ever reaches Qt.
// The form owns the program's one QueryState and SearchWork.
//
// A search runs on a thread of its own (SearchThread.h) while the window
// waits: it keeps drawing, holds its other input until the search is over
// (BusyWindow), and a request to close it ends the program at once, even
// while the search waits on its input.
#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "BusyWindow.h"
#include "QueryState.h"
#include "SearchRun.h"

class QCloseEvent;
class QLineEdit;

// The form generated from Unit1.ui; only Unit1.cpp needs to know it.
namespace Ui {
class TForm1;
}

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  /// What the boxes and the radio buttons have entered so far.
  const lotviza::QueryState& Query() const { return query_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  using Handler = void (TForm1::*)();

  void FormCreate();
  void Edit1Change();
  void Edit2Change();
  void Edit3Change();
  void Edit4Change();
  void Edit5Change();
  void Edit6Change();
  void Edit7Change();
  void Edit8Change();
  void Edit9Change();
  void Edit10Change();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void Button3Click();
  void Button4Click();
  void BitBtn1Click();

  /// The program's default failure display: runs handler and shows whatever
  /// it throws in the ErrorBox.
  void RunHandler(Handler handler);

  void LetterBoxChanged(int position, const QLineEdit& box, QLineEdit* next);
  /// Runs search into Memo1 on the search thread; the window is busy
  /// meanwhile.
  void Search(const std::function<void(lotviza::ResultSink&, lotviza::Prompt&)>& search);
  void ConnectHandlers();
  void FitOuterSize();

  std::unique_ptr<Ui::TForm1> ui_;
  lotviza::QueryState query_;
  lotviza::SearchWork work_;
  std::unique_ptr<lotviza::BusyWindow> busy_;
  bool searchRunning_ = false;
  bool outerSizeFitted_ = false;
};
