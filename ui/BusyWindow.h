// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// The window while a search runs: busy, as a window whose thread is at work,
// yet still able to draw and to close.
//
// Keyboard and mouse input that reaches the window meanwhile is held, in the
// order it came, and handed on once the window is no longer busy, one event
// at a time from the event loop, so a click on a search button made during a
// search starts the next search afterwards. Input keeps waiting behind the
// held events until all of them are handled. Only a click on the exit button
// passes at once; the frame's close request is no input and always passes.
//
// It watches the whole application (an event filter on it) and holds events
// where Qt hands them to the window, before they reach a control.
#pragma once

#include <QObject>
#include <QPointer>
#include <deque>
#include <memory>

class QEvent;
class QWidget;

namespace lotviza {

class BusyWindow final : public QObject {
 public:
  /// window is a top-level window; a click on exitButton passes while busy.
  BusyWindow(QWidget& window, QWidget& exitButton);
  ~BusyWindow() override;

  /// From now on the window's input is held.
  void Enter();
  /// Hands the held input on, from the event loop.
  void Leave();

  bool IsBusy() const { return busy_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event;
  };

  bool IsInputOfWindow(const QObject& watched, const QEvent& event) const;
  bool IsExitClick(const QEvent& event) const;
  void ScheduleHandOn();
  void HandOnNext();
  void GiveClickFocus(const QEvent& event);

  QWidget& window_;
  QWidget& exitButton_;
  std::deque<HeldEvent> held_;
  bool busy_ = false;
  bool handOnScheduled_ = false;
  const QEvent* handingOn_ = nullptr;  // passes the filter
};

}  // namespace lotviza
