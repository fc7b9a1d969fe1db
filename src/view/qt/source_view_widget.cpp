#include "view/qt/source_view_widget.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QWheelEvent>

#include "app/layout_state.h"
#include "app/user_settings.h"
#include "document/view_slot.h"
#include "view/code_page_437.h"

SourceViewWidget::SourceViewWidget(QWidget* parent) : QWidget(parent)
{
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int SourceViewWidget::slotIndex() const
{
  return slotOfClient(const_cast<SourceViewWidget*>(this)).value_or(-1);
}

void SourceViewWidget::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const int index = slotIndex();
  if (index < 0)
    return;
  const ViewSlot& slot = ViewSlots[index];
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(QColor(0x00, 0x00, 0xFF));
  const int lineHeight = UserSettings.lineHeight > 0 ? UserSettings.lineHeight : 14;
  const int rows = height() / lineHeight + 1;
  for (int row = 0; row < rows; ++row) {
    const auto position = LocateRecord(slot, slot.topRecord - 1 + row);
    if (!position)
      break;
    const SourceRecord& record = position->record();
    const std::u16string text = cp437ToUnicode(std::string_view(record.text, static_cast<size_t>(record.length)));
    painter.drawText(UserSettings.TextMarginX, (row + 1) * lineHeight - 3,
                     QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
  }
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
