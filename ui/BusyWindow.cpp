// SPDX-FileCopyrightText: The Лотвиза developers
// SPDX-License-Identifier: MIT
#include "BusyWindow.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace lotviza {

namespace {

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::NativeGesture:
      return true;
    default:
      return false;
  }
}

bool IsDragAndDrop(QEvent::Type type) {
  return type == QEvent::DragEnter || type == QEvent::DragMove || type == QEvent::Drop;
}

}  // namespace

BusyWindow::BusyWindow(QWidget& window, QWidget& exitButton)
    : window_(window), exitButton_(exitButton) {
  QCoreApplication::instance()->installEventFilter(this);
}

BusyWindow::~BusyWindow() = default;

void BusyWindow::Enter() { busy_ = true; }

void BusyWindow::Leave() {
  busy_ = false;
  if (!held_.empty()) ScheduleHandOn();
}

bool BusyWindow::IsInputOfWindow(const QObject& watched, const QEvent& event) const {
  // Qt hands mouse, wheel and key events to the window's QWindow, which
  // passes them on to its controls; an input method talks to the control
  // with the focus directly.
  if (watched.isWindowType()) return &watched == window_.windowHandle();
  if (event.type() != QEvent::InputMethod || !watched.isWidgetType()) return false;
  return static_cast<const QWidget&>(watched).window() == &window_;
}

bool BusyWindow::IsExitClick(const QEvent& event) const {
  if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonRelease &&
      event.type() != QEvent::MouseButtonDblClick) {
    return false;
  }
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  if (mouse.button() != Qt::LeftButton) return false;
  QWidget* target = window_.childAt(mouse.position().toPoint());
  return target != nullptr && (target == &exitButton_ || exitButton_.isAncestorOf(target));
}

bool BusyWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event == handingOn_ || (!busy_ && held_.empty())) return false;
  if (busy_ && IsDragAndDrop(event->type()) && watched->isWindowType() &&
      watched == window_.windowHandle()) {
    // A drag's data lives only as long as the drag: nothing to hand on
    // later. The window refuses the drop while it is busy.
    event->ignore();
    return true;
  }
  if (!IsUserInput(event->type()) || !IsInputOfWindow(*watched, *event)) return false;
  if (busy_ && IsExitClick(*event)) return false;
  held_.push_back(HeldEvent{watched, std::unique_ptr<QEvent>(event->clone())});
  if (!busy_) ScheduleHandOn();
  return true;
}

void BusyWindow::ScheduleHandOn() {
  if (handOnScheduled_) return;
  handOnScheduled_ = true;
  QMetaObject::invokeMethod(this, &BusyWindow::HandOnNext, Qt::QueuedConnection);
}

void BusyWindow::HandOnNext() {
  handOnScheduled_ = false;
  if (busy_ || held_.empty()) return;
  HeldEvent next = std::move(held_.front());
  held_.pop_front();
  // Scheduled before the event is handled: it may start a search, which
  // holds what comes meanwhile behind the rest.
  if (!held_.empty()) ScheduleHandOn();
  if (next.receiver.isNull()) return;
  GiveClickFocus(*next.event);
  handingOn_ = next.event.get();
  QCoreApplication::sendEvent(next.receiver, next.event.get());
  handingOn_ = nullptr;
}

void BusyWindow::GiveClickFocus(const QEvent& event) {
  // Qt gives the focus on a click only for an event that comes from the
  // window system; a held press comes from here, so the focus is given the
  // same way first: to the control under the pointer, or the nearest of its
  // parents, that takes the focus by click.
  if (event.type() != QEvent::MouseButtonPress) return;
  QWidget* widget = window_.childAt(static_cast<const QMouseEvent&>(event).position().toPoint());
  for (; widget != nullptr; widget = widget->parentWidget()) {
    if (widget->isEnabled() && (widget->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
      widget->setFocus(Qt::MouseFocusReason);
      return;
    }
    if (widget->isWindow()) return;
  }
}

}  // namespace lotviza
