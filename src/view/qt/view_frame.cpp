#include "view/qt/view_frame.h"

#include <QCloseEvent>

#include "document/view_lifecycle.h"
#include "document/view_slot.h"

ViewFrame::ViewFrame(DocumentHost& host, QWidget* parent) : QMdiSubWindow(parent), m_host(host)
{
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void ViewFrame::closeEvent(QCloseEvent* event)
{
  for (int i = 0; i < ViewSlotCount; ++i) {
    if (ViewSlots[i].inUse() && ViewSlots[i].frame == this) {
      if (!ReleaseView(i, m_host)) {
        event->ignore();
        return;
      }
      break;
    }
  }
  QMdiSubWindow::closeEvent(event);
}
