#include "language/qt/view_repaint.h"

#include <QAbstractScrollArea>

void repaintView(WindowHandle client)
{
  auto* widget = static_cast<QWidget*>(client);
  if (widget == nullptr)
    return;
  // A view paints its viewport: marking the scroll area itself would repaint only its frame.
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
    area->viewport()->update();
  else
    widget->update();
}
