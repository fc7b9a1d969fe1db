#include "tools/qt/input_guard.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

InputGuard::InputGuard(QWidget* inputWindow) : m_inputWindow(inputWindow)
{
  qApp->installEventFilter(this);
}

InputGuard::~InputGuard()
{
  qApp->removeEventFilter(this);
}

bool InputGuard::eventFilter(QObject* receiver, QEvent* event)
{
  if (!isInput(event) || takesInput(receiver))
    return false;
  // A refused close leaves its window open; a refused key stops short of any shortcut.
  if (event->type() == QEvent::Close)
    event->ignore();
  else
    event->accept();
  return true;
}

bool InputGuard::isInput(const QEvent* event)
{
  switch (event->type()) {
  // Shortcuts are worked out from a key before it is delivered, and sent by the program.
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
    return true;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonRelease:
  case QEvent::NonClientAreaMouseButtonDblClick:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ContextMenu:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
  case QEvent::TabletPress:
  case QEvent::TabletRelease:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  // Only a close asked for by the user: the program may still close what it opened.
  case QEvent::Close:
    return event->spontaneous();
  default:
    return false;
  }
}

bool InputGuard::takesInput(QObject* receiver) const
{
  if (m_inputWindow == nullptr)
    return false;
  // Input reaches a top-level window before its widgets; a shortcut goes to its action or
  // shortcut object, which belongs to a widget.
  QWidget* widget = nullptr;
  if (receiver->isWindowType() && static_cast<QWindow*>(receiver)->handle() != nullptr)
    widget = QWidget::find(static_cast<QWindow*>(receiver)->winId());
  for (QObject* o = receiver; widget == nullptr && o != nullptr; o = o->parent())
    if (o->isWidgetType())
      widget = static_cast<QWidget*>(o);
  // A popup of the input window (a list's drop-down) is a window of its own, its child still.
  for (; widget != nullptr; widget = widget->parentWidget())
    if (widget == m_inputWindow)
      return true;
  return false;
}
