// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "ui/InputHolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <utility>

namespace lotviza {

namespace {

bool IsDragAndDrop(QEvent::Type type) {
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

bool IsMouseButton(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick;
}

}  // namespace

InputHolder::InputHolder(QWidget& window, QWidget& exitButton)
    : window_(window), exitButton_(exitButton) {
  QCoreApplication::instance()->installEventFilter(this);
}

InputHolder::~InputHolder() = default;

void InputHolder::Hold() {
  busy_ = true;
  focus_ = window_.focusWidget();
  ShowHolding();
}

void InputHolder::Release() {
  busy_ = false;
  // Held input goes on from the focus the window has now.
  if (!focusRestoreScheduled_) focus_ = window_.focusWidget();
  if (!held_.empty()) ScheduleHandOn();
  ShowHolding();
}

void InputHolder::ShowHolding() {
  const bool holding = IsHolding();
  if (holding == cursorShown_) return;
  cursorShown_ = holding;
  if (holding) {
    window_.setCursor(Qt::BusyCursor);
  } else {
    window_.unsetCursor();
  }
}

void InputHolder::RunInTurn(std::function<void()> call) {
  // What a held event does as it is handed on is part of it and runs now;
  // anything else waits while input is held.
  if (busy_ || (!held_.empty() && !handingOnNow_)) {
    held_.push_back(std::move(call));
    if (!busy_) ScheduleHandOn();
    ShowHolding();
  } else {
    call();
  }
}

bool InputHolder::IsExitPress(const QEvent& event) const {
  if (IsMouseButton(event.type())) {
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton) return false;
    QWidget* target = window_.childAt(mouse.position().toPoint());
    return target != nullptr && (target == &exitButton_ || exitButton_.isAncestorOf(target));
  }
  // The keys a button takes as a press, when the exit button has the
  // focus (a held focus move has not moved it yet).
  if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
    const int key = static_cast<const QKeyEvent&>(event).key();
    return (key == Qt::Key_Space || key == Qt::Key_Select) &&
           QApplication::focusWidget() == &exitButton_;
  }
  return false;
}

bool InputHolder::eventFilter(QObject* watched, QEvent* event) {
  if (event == handingOn_ || (!busy_ && (held_.empty() || handingOnNow_))) return false;
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
      watched->isWidgetType()) {
    auto* control = static_cast<QWidget*>(watched);
    return control->window() == &window_ &&
           HoldFocusMove(*control, static_cast<const QFocusEvent&>(*event));
  }
  // Qt hands mouse, wheel, key and context menu events to the window's
  // QWindow, which passes them on to its controls; an input method talks
  // to the control with the focus directly.
  const bool toWindow = watched->isWindowType() && watched == window_.windowHandle();
  const bool toControl = event->type() == QEvent::InputMethod && watched->isWidgetType() &&
                         static_cast<QWidget*>(watched)->window() == &window_;
  if (!toWindow && !toControl) return false;
  if (IsDragAndDrop(event->type())) {
    if (!busy_) return false;
    event->ignore();
    return true;
  }
  if (IsExitPress(*event)) return false;
  std::function<void()> replay = Replay(*watched, *event);
  if (!replay) return false;
  held_.push_back(std::move(replay));
  if (!busy_) ScheduleHandOn();
  ShowHolding();
  return true;
}

std::function<void()> InputHolder::Replay(QObject& receiver, const QEvent& event) {
  auto send = [this, target = QPointer<QObject>(&receiver)](QEvent& replayed) {
    if (target.isNull()) return;
    handingOn_ = &replayed;
    QCoreApplication::sendEvent(target, &replayed);
    handingOn_ = nullptr;
  };
  switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
      // A new event from what this one says: a copy would share the data of
      // its point with Qt's record of the pointer, which later events change
      // (a held release then lands where the pointer went next).
      const auto& mouse = static_cast<const QMouseEvent&>(event);
      return [this, send, type = mouse.type(), position = mouse.position(),
              scene = mouse.scenePosition(), global = mouse.globalPosition(),
              button = mouse.button(), buttons = mouse.buttons(), modifiers = mouse.modifiers(),
              device = mouse.pointingDevice(), timestamp = mouse.timestamp()] {
        if (type == QEvent::MouseButtonPress) GiveClickFocus(position);
        QMouseEvent replayed(type, position, scene, global, button, buttons, modifiers, device);
        replayed.setTimestamp(timestamp);
        send(replayed);
      };
    }
    case QEvent::Wheel: {
      const auto& wheel = static_cast<const QWheelEvent&>(event);
      return [send, position = wheel.position(), global = wheel.globalPosition(),
              pixels = wheel.pixelDelta(), angle = wheel.angleDelta(), buttons = wheel.buttons(),
              modifiers = wheel.modifiers(), phase = wheel.phase(), inverted = wheel.inverted(),
              device = wheel.pointingDevice(), timestamp = wheel.timestamp()] {
        QWheelEvent replayed(position, global, pixels, angle, buttons, modifiers, phase, inverted,
                             Qt::MouseEventNotSynthesized, device);
        replayed.setTimestamp(timestamp);
        send(replayed);
      };
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::ContextMenu: {
      // These carry no points: a copy says all the original said.
      std::shared_ptr<QEvent> copy(event.clone());
      return [send, copy] { send(*copy); };
    }
    default:
      // Touch and tablet input that no control takes comes back from Qt as
      // mouse events, which are held.
      return {};
  }
}

void InputHolder::ScheduleHandOn() {
  if (handOnScheduled_) return;
  handOnScheduled_ = true;
  QMetaObject::invokeMethod(this, &InputHolder::HandOnNext, Qt::QueuedConnection);
}

void InputHolder::HandOnNext() {
  handOnScheduled_ = false;
  if (busy_ || held_.empty()) return;
  // A focus move made from elsewhere since the last one is undone first:
  // what comes next goes where the held input left the focus.
  if (focusRestoreScheduled_) RestoreFocus();
  std::function<void()> next = std::move(held_.front());
  held_.pop_front();
  // Scheduled before it is handled: it may start a search, which holds what
  // comes meanwhile behind the rest.
  if (!held_.empty()) ScheduleHandOn();
  const bool outer = std::exchange(handingOnNow_, true);  // a box it shows runs the loop
  next();
  handingOnNow_ = outer;
  // Where this one left the focus is where the next one finds it (a search
  // it started has kept it there too).
  if (!busy_) focus_ = window_.focusWidget();
  ShowHolding();
}

void InputHolder::GiveClickFocus(QPointF position) {
  // Qt gives the focus on a click only for an event that comes from the
  // window system; a held press comes from here, so the focus is given the
  // same way first: to the control under the pointer, or the nearest of its
  // parents, that takes the focus by click.
  QWidget* widget = window_.childAt(position.toPoint());
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      widget->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (widget->isWindow()) return;
  }
}

bool InputHolder::HoldFocusMove(QWidget& control, const QFocusEvent& event) {
  switch (event.reason()) {
    case Qt::MouseFocusReason:  // the exit click, the one that passes
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
      return false;
    case Qt::ActiveWindowFocusReason:
      // The window activated or left. In a window that is not active Qt
      // moves the focus silently: a move made meanwhile shows only now,
      // as the focus comes back elsewhere than it was.
      if (event.type() == QEvent::FocusIn && !focus_.isNull() && &control != focus_) {
        HoldFocus(control, Qt::OtherFocusReason, Qt::ActiveWindowFocusReason);
      }
      return false;
    default:
      // Neither the control that loses the focus nor the one that gains it
      // hears of it, so the quiet undo leaves both as they were.
      if (event.type() == QEvent::FocusIn) HoldFocus(control, event.reason(), Qt::NoFocusReason);
      return true;
  }
}

void InputHolder::HoldFocus(QWidget& control, Qt::FocusReason reason, Qt::FocusReason undo) {
  held_.push_back([target = QPointer<QWidget>(&control), reason] {
    if (!target.isNull()) target->setFocus(reason);
  });
  ShowHolding();
  if (undo == Qt::ActiveWindowFocusReason) restoreReason_ = undo;
  if (focusRestoreScheduled_) return;
  focusRestoreScheduled_ = true;
  QMetaObject::invokeMethod(this, &InputHolder::RestoreFocus, Qt::QueuedConnection);
}

void InputHolder::RestoreFocus() {
  // After the move is done: undone inside it, Qt would go on to tell the
  // screen reader of the moved focus. The next held event may have done
  // it already.
  if (!focusRestoreScheduled_) return;
  focusRestoreScheduled_ = false;
  const Qt::FocusReason reason = std::exchange(restoreReason_, Qt::NoFocusReason);
  QWidget* now = QApplication::focusWidget();
  if (now == focus_ || now == nullptr || now->window() != &window_) return;
  if (focus_.isNull()) {
    now->clearFocus();  // its focus-out is kept from it too, while busy
  } else {
    // Without focus events when the controls heard nothing of the move;
    // as the window's return when they did.
    focus_->setFocus(reason);
  }
}

}  // namespace lotviza
