#include "view/qt/source_view_widget.h"

#include <QPaintEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/layout_state.h"
#include "app/user_settings.h"
#include "document/view_slot.h"

SourceViewWidget::SourceViewWidget(QWidget* parent) : QWidget(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int SourceViewWidget::slotIndex() const
{
  return slotOfClient(const_cast<SourceViewWidget*>(this)).value_or(-1);
}

void SourceViewWidget::paintEvent(QPaintEvent* event)
{
  QPainter painter(this);
  m_renderer.paint(painter, *this, slotIndex(), event->rect());
}

void SourceViewWidget::scrollBy(int records)
{
  const int index = slotIndex();
  if (index < 0)
    return;
  ViewSlot& slot = ViewSlots[index];
  const int last = slot.recordCount > 0 ? slot.recordCount : 1;
  slot.topRecord = std::clamp(slot.topRecord + records, 1, last);
  update();
}

void SourceViewWidget::keyPressEvent(QKeyEvent* event)
{
  const int page = std::max(1, height() / std::max(1, UserSettings.lineHeight) - 1);
  switch (event->key()) {
  case Qt::Key_Down: scrollBy(1); break;
  case Qt::Key_Up: scrollBy(-1); break;
  case Qt::Key_PageDown: scrollBy(page); break;
  case Qt::Key_PageUp: scrollBy(-page); break;
  default: QWidget::keyPressEvent(event); break;
  }
}

void SourceViewWidget::wheelEvent(QWheelEvent* event)
{
  scrollBy(-event->angleDelta().y() / 40);
}

void SourceViewWidget::focusInEvent(QFocusEvent* event)
{
  Layout.ActiveView = this;
  QWidget::focusInEvent(event);
}
