#include "view/qt/view_renderer.h"

#include <QFontDatabase>
#include <QPainter>
#include <QWidget>

#include "app/user_settings.h"
#include "document/view_slot.h"
#include "view/code_page_437.h"

void ViewRenderer::paint(QPainter& painter, const QWidget& widget, int slotIndex, const QRect& updateRect)
{
  painter.fillRect(updateRect, Qt::white);
  if (slotIndex < 0)
    return;
  const ViewSlot& slot = ViewSlots[slotIndex];
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPixelSize(13);
  painter.setFont(font);
  painter.setPen(QColor(0x00, 0x00, 0xFF));
  const int lineHeight = UserSettings.lineHeight > 0 ? UserSettings.lineHeight : 14;
  const int rows = widget.height() / lineHeight + 1;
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
