#pragma once
// Paints a source view's records with a QPainter; the view widget's paint calls it. Everything
// about painting stays behind this class: the fonts, the canvas, the title-bar position and
// the text cursor's old place.

#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "view/qt/view_font.h"
#include "view/screen_picture.h"

class QPainter;
class QWidget;

class ViewRenderer {
public:
  // Paints slot `slotIndex` into `widget` (size `widget.size()`), drawing only what meets
  // `updateRect` (Qt coordinates). Also refreshes the position in the frame's title bar, and asks
  // for a repaint of the place the text cursor left. The caret is drawn only while `caretOn`
  // (it flashes); its place is worked out either way.
  void paint(QPainter& painter, const QWidget& widget, int slotIndex, const QRect& updateRect, bool caretOn = true);

  // The same into any paint device of `size` (benchmarks paint into an image); no window asked.
  // False when nothing was drawn (no such view, or a view without records).
  bool paintInto(QPainter& painter, const QSize& size, int slotIndex, const QRect& updateRect, bool caretOn = true);

  // What a full paint of the view at `size` would show, without painting; nothing when that
  // cannot be known beforehand (an exit module draws lines as it likes) or there is nothing to
  // show. Changes no view state.
  std::optional<ScreenPicture> picture(int slotIndex, const QSize& size);

  // Rows of pixels the tallest glyphs of a line reach above its band, over the line above.
  int overhang() { return m_font.overhang(); }

  // Called by every paint that draws, with the vertical scroll bar's position (the top record)
  // and its range 1 to the record count; the widget that owns the scroll bar may set it.
  std::function<void(int position, int first, int last)> verticalScrollBar;

private:
  ViewFont m_font;
  QRect m_caretRect;  // where the last paint drew the text cursor, Qt coordinates; empty when hidden
};
