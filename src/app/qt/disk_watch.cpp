#include "app/qt/disk_watch.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include "app/qt/main_window.h"
#include "document/disk_check.h"
#include "language/qt/view_repaint.h"

DiskWatch::DiskWatch(MainWindow& window) : QObject(&window), m_window(window)
{
  window.installEventFilter(this);
  qApp->installEventFilter(this);
}

bool DiskWatch::eventFilter(QObject* watched, QEvent* event)
{
  const bool activated = (watched == &m_window && event->type() == QEvent::WindowActivate) ||
                         (watched == qApp && event->type() == QEvent::ApplicationActivate);
  if (activated && !m_pending) {
    // Once the activation is over, and once for the window and the program coming forward together.
    m_pending = true;
    QTimer::singleShot(0, this, &DiskWatch::check);
  }
  return QObject::eventFilter(watched, event);
}

void DiskWatch::check()
{
  m_pending = false;
  // A box of our own activates the window again when it closes: the change it told is told.
  if (m_checking || QApplication::activeModalWidget() != nullptr)
    return;
  m_checking = true;
  checkDiskFiles(m_window);
  m_checking = false;
  for (int i = 0; i < ViewSlotCount; ++i)
    if (ViewSlots[i].inUse())
      repaintView(ViewSlots[i].client);
}
