#include "app/qt/modified_marks.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>

#include "document/view_slot.h"
#include "settings/qt/window_services.h"
#include "view/qt/view_frame.h"

ModifiedMarks::ModifiedMarks(QMenu& windowMenu, QObject* parent) : QObject(parent), m_windowMenu(windowMenu)
{
  qApp->installEventFilter(this);
  // The menu is right whenever it is seen, whatever changed the flag.
  connect(&m_windowMenu, &QMenu::aboutToShow, this, &ModifiedMarks::refresh);
}

ModifiedMarks::~ModifiedMarks()
{
  qApp->removeEventFilter(this);
}

QString ModifiedMarks::menuText(const QString& title, bool modified)
{
  // A menu takes "&" for a mnemonic: doubled, the item shows the title as it is.
  QString text = (modified ? ViewFrame::modifiedMark() : QString()) + visibleTitle(title);
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void ModifiedMarks::refresh()
{
  m_queued = false;
  for (const ViewSlot& slot : ViewSlots) {
    if (!slot.inUse() || slot.frame == nullptr)
      continue;
    auto* frame = static_cast<ViewFrame*>(slot.frame);
    frame->refreshModifiedMark();
    if (slot.windowMenuId == 0)
      continue;
    const QString id = QString::number(slot.windowMenuId);
    for (QAction* action : m_windowMenu.actions()) {
      if (action->objectName() != id)
        continue;
      const QString text = menuText(frame->windowTitle(), slot.has(Modified));
      if (action->text() != text)
        action->setText(text);
    }
  }
}

bool ModifiedMarks::eventFilter(QObject* watched, QEvent* event)
{
  switch (event->type()) {
  case QEvent::KeyPress:
  case QEvent::MouseButtonRelease:
  case QEvent::Drop:
  case QEvent::Close:
    // Once the input has been handled, however many widgets it passed through.
    if (!m_queued) {
      m_queued = true;
      QMetaObject::invokeMethod(this, &ModifiedMarks::refresh, Qt::QueuedConnection);
    }
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}
