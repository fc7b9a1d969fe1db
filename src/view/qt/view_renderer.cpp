#include "view/qt/view_renderer.h"

#include <QPainter>
#include <QWidget>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "view/qt/qt_canvas.h"
#include "view/qt/view_frame.h"
#include "view/exit_module.h"
#include "view/view_painter.h"

bool ViewRenderer::paintInto(QPainter& painter, const QSize& size, int slotIndex, const QRect& updateRect, bool caretOn)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount)
    return false;
  ViewSlot& slot = ViewSlots[slotIndex];
  if (slot.recordCount < 1)
    return false;
  // The fonts come first: their descender shapes every line's band.
  const QFont& font1 = m_font.font1();
  FontDescender = m_font.descender();
  const ViewMetrics metrics = currentViewMetrics(size.width(), size.height());
  const int overhang = m_font.overhang();
  QtCanvas canvas(painter, QPoint(0, size.height()), metrics, font1, m_font.font2(), &m_font.glyphTable(), overhang);
  canvas.setCaretShown(caretOn);
  // The lines below the part painted whose tallest glyphs reach up into it are drawn too (the
  // painter's clip keeps them inside the part).
  const PaintRect update{updateRect.left(), size.height() - (updateRect.top() + updateRect.height()) - overhang,
                         updateRect.left() + updateRect.width(), size.height() - updateRect.top()};
  const bool drawn = paintView(slot, canvas, metrics, update);
  m_caretRect = canvas.caretRect();
  return drawn;
}

void ViewRenderer::paint(QPainter& painter, const QWidget& widget, int slotIndex, const QRect& updateRect, bool caretOn)
{
  const QRect oldCaret = m_caretRect;
  if (!paintInto(painter, widget.size(), slotIndex, updateRect, caretOn)) {
    // A view with nothing to show still leaves no stale pixels behind.
    painter.fillRect(updateRect, QColor::fromRgb(colourRgb(UserSettings.backColour)));
    m_caretRect = QRect();
    return;
  }
  const ViewSlot& slot = ViewSlots[slotIndex];
  // The text cursor is drawn into the pixels: where it stood before must be painted again once
  // it has moved.
  if (!oldCaret.isEmpty() && oldCaret != m_caretRect)
    const_cast<QWidget&>(widget).update(oldCaret);
  // The title bar is asked after this paint: an update asked for while the window paints may
  // wait for the next one.
  if (auto* frame = qobject_cast<ViewFrame*>(static_cast<QWidget*>(slot.frame)))
    QMetaObject::invokeMethod(frame, &ViewFrame::refreshPosition, Qt::QueuedConnection);
  if (verticalScrollBar)
    verticalScrollBar(slot.topRecord, 1, slot.recordCount);
}

std::optional<ScreenPicture> ViewRenderer::picture(int slotIndex, const QSize& size)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount || ParseExit != nullptr)
    return std::nullopt;
  ViewSlot& slot = ViewSlots[slotIndex];
  if (slot.recordCount < 1)
    return std::nullopt;
  FontDescender = m_font.descender();
  const ViewMetrics metrics = currentViewMetrics(size.width(), size.height());
  ScreenPicture picture(metrics, m_font.overhang());
  // Working out a picture is no paint: the last paint's bottom record stays.
  const int32_t bottomRecord = slot.bottomRecord;
  paintView(slot, picture, metrics, PaintRect{0, 0, size.width(), size.height()});
  slot.bottomRecord = bottomRecord;
  return picture;
}
