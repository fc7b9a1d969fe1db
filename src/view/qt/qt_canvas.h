#pragma once
// Draws the paint model with a QPainter: view coordinates (origin bottom left, y up) are turned
// into Qt's once here.

#include <QFont>
#include <QRect>

#include "view/canvas.h"
#include "view/qt/view_font.h"
#include "view/view_metrics.h"

class QPainter;

class QtCanvas : public Canvas {
public:
  // `origin` is the Qt point of the view's bottom-left corner; `metrics` gives the line band.
  // With `glyphs`, runs whose bytes all have a glyph in font 1 are drawn as positioned glyphs.
  // Glyphs may reach `overhang` rows above their band, into the line above; never below it.
  QtCanvas(QPainter& painter, QPoint origin, const ViewMetrics& metrics, const QFont& font1, const QFont& font2,
           const GlyphTable* glyphs = nullptr, int overhang = 0);
  ~QtCanvas() override;

  void drawText(int x, int y, const char* text, int length, int colour, int background, FontVariant font) override;
  void fillRect(int left, int bottom, int right, int top, int colour) override;
  void drawVerticalLine(int x, int bottom, int top, int colour) override;
  void drawCaret(int x, int y, int width, int height) override;
  void drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background) override;
  void fillRectRgb(int left, int bottom, int right, int top, uint32_t colour) override;
  void setEncoding(TextEncoding encoding) override { m_encoding = encoding; }

  // The Qt rectangle of the last caret drawn; empty when none was.
  QRect caretRect() const { return m_caretRect; }
  // While the flashing caret is off, drawCaret only notes where it stands.
  void setCaretShown(bool shown) { m_caretShown = shown; }

private:
  QRect qtRect(int left, int bottom, int right, int top) const;
  // Text is drawn clipped to its line's band and the overhang above it, right of the margin;
  // anything else is not.
  void clipToLine(int y);
  void endLineClip();
  bool drawGlyphs(int x, int y, const char* text, int count, FontVariant font);
  // A run of characters in an encoding other than code page 437, each on its own columns.
  void drawCharacters(int x, int y, const char* text, int count, const QColor& background, FontVariant font);
  void drawRun(int x, int y, const char* text, int length, const QColor& colour, const QColor& background,
               FontVariant font);

  QPainter& m_painter;
  QPoint m_origin;
  const ViewMetrics& m_metrics;
  QFont m_font1;
  QFont m_font2;
  uint32_t m_backRgb;
  QRect m_caretRect;
  bool m_caretShown = true;
  bool m_lineClipped = false;
  int m_lineClip = 0;  // baseline of the line whose band clips while m_lineClipped
  int m_overhang;
  const GlyphTable* m_glyphs;
  TextEncoding m_encoding = TextEncoding::Cp437;
};
