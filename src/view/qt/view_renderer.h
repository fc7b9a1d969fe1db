#pragma once
// Paints a source view's records with a QPainter; the view widget's paint calls it.

#include <QRect>

class QPainter;
class QWidget;

class ViewRenderer {
public:
  // Paints slot `slotIndex` into `widget` (size `widget.size()`), drawing only what meets
  // `updateRect` (Qt coordinates).
  void paint(QPainter& painter, const QWidget& widget, int slotIndex, const QRect& updateRect);
};
