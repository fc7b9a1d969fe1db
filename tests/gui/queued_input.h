#pragma once
// Input as the window system hands it over: queued for the event loop, not sent straight to a
// widget as QTest does. A wait that holds input back holds this too, and what it does with it
// afterwards shows; QTest's events would reach their widget whatever the wait does.

#include <QPoint>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace queued_input {

using Queued = QWindowSystemInterface::AsynchronousDelivery;

// A left click in the middle of `widget`, delivered to its top-level window.
inline void click(QWidget* widget)
{
  QWidget* top = widget->window();
  const QPointF local = widget->mapTo(top, widget->rect().center());
  const QPointF global = top->mapToGlobal(local);
  QWindow* window = top->windowHandle();
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                   QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<Queued>(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                   QEvent::MouseButtonRelease);
}

// A key pressed and released in the top-level window of `widget`, for its focus widget.
inline void key(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                const QString& text = QString())
{
  QWindow* window = widget->window()->windowHandle();
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, key, modifiers, text);
  QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, key, modifiers, text);
}

// The title bar's close button (or Alt+F4 through the window manager) on the window of `widget`.
inline void close(QWidget* widget)
{
  QWindowSystemInterface::handleCloseEvent<Queued>(widget->window()->windowHandle());
}

} // namespace queued_input
