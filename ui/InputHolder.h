// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
//
// Holds the window's input while a search runs: the window is busy, as a
// window whose thread is at work, yet still able to draw and to close, and
// it shows the busy cursor until the input held meanwhile has been handled.
//
// What the user does meanwhile waits, in the order it came, and is handled
// once the window is no longer busy, one piece at a time from the event
// loop: mouse clicks and moves, the wheel, keys, the input method and
// context menus (from a right click or the menu key). So a click on a search
// button made during a search starts that search afterwards, and what comes
// while held input is being handled waits behind it. Drag and drop is
// refused while busy (a drag's data lasts only as long as the drag). Only a
// press of the exit button passes at once, by a left click or by Space with
// the focus on it; the window manager's close request is no input and
// always passes.
//
// Qt's own holding of input (QEventLoop::ExcludeUserInputEvents) would hold
// the close request too: the X11 platform counts the window manager's
// WM_DELETE_WINDOW message, and Qt the close event it becomes, as user input.
// So input is held here, where Qt hands it to the window (an event filter on
// the application, before it reaches a control), and handed on as new
// events made from what the held ones said.
//
// What comes from elsewhere while busy, such as a press or a change of a box
// through the accessibility interface (a screen reader, voice control),
// waits the same way when its handler asks for it (RunInTurn): handlers that
// change the query or start a search run only when the window is free.
// The window stays holding until the last held event has been handled:
// whatever comes from anywhere until then, the focus moves below included,
// waits behind it.
// A move of the focus from elsewhere (a screen reader's "set focus", which
// Qt carries out at once with QWidget::setFocus) cannot be held before it
// happens: while holding it is kept from the controls (their focus events are
// swallowed), undone quietly from the event loop, and made again in its
// turn. In a window that is not active such a move is silent; it is undone
// as the window becomes active again. The window system's moves (the window
// activated, a popup) and the exit click's pass.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <deque>
#include <functional>

class QEvent;
class QFocusEvent;
class QWidget;

namespace lotviza {

class InputHolder final : public QObject {
 public:
  /// window is a top-level window; a press of exitButton passes while busy.
  InputHolder(QWidget& window, QWidget& exitButton);
  ~InputHolder() override;

  /// From now on the window's input is held, and the window shows the busy
  /// cursor.
  void Hold();
  /// Hands the held input on, from the event loop; the cursor is the
  /// window's own again once the last of it has been handled.
  void Release();
  /// Holding, or input held meanwhile is still to be handed on.
  bool IsHolding() const { return busy_ || !held_.empty(); }

  /// Runs call now when the window holds nothing; otherwise after the input
  /// held so far, in its turn.
  void RunInTurn(std::function<void()> call);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  /// A left click on the exit button, or Space on it with the focus there.
  bool IsExitPress(const QEvent& event) const;
  /// How event is handed on later, or nothing when it is not held.
  std::function<void()> Replay(QObject& receiver, const QEvent& event);
  void ScheduleHandOn();
  void HandOnNext();
  void GiveClickFocus(QPointF position);
  /// Whether a focus event of control, while holding, is kept from it.
  bool HoldFocusMove(QWidget& control, const QFocusEvent& event);
  /// Holds a move of the focus to control, made again with reason; undo
  /// gives the reason the focus goes back with.
  void HoldFocus(QWidget& control, Qt::FocusReason reason, Qt::FocusReason undo);
  void RestoreFocus();
  /// The busy cursor while IsHolding, the window's own cursor otherwise.
  void ShowHolding();

  QWidget& window_;
  QWidget& exitButton_;
  std::deque<std::function<void()>> held_;
  bool busy_ = false;
  bool handOnScheduled_ = false;
  QPointer<QWidget> focus_;  // the window's focus as the search began
  bool focusRestoreScheduled_ = false;
  Qt::FocusReason restoreReason_ = Qt::NoFocusReason;
  const QEvent* handingOn_ = nullptr;  // passes the filter
  bool handingOnNow_ = false;          // a held event is being handled
  bool cursorShown_ = false;           // the busy cursor is set on the window
};

}  // namespace lotviza
