#pragma once
// What painting asks of the surface it draws on, in the view's coordinates (pixels, origin at the
// bottom left, y up). Colours are indexes into the colour table or its special indexes (black,
// white). The Qt canvas draws with a QPainter; tests record the calls.

#include <cstdint>

#include "settings/text_encoding.h"

enum class FontVariant : uint8_t {
  Normal,       // font 1, as configured
  Underscored,  // font 2: font 1 with the underscore, for keywords that ask for it
};

class Canvas {
public:
  virtual ~Canvas() = default;

  // Draws `length` record bytes on baseline y, character i at x + i x W (the column grid), over
  // the line band [y - D, y - D + H) filled with `background`.
  virtual void drawText(int x, int y, const char* text, int length, int colour, int background,
                        FontVariant font) = 0;
  // Fills [left, right) x [bottom, top).
  virtual void fillRect(int left, int bottom, int right, int top, int colour) = 0;
  // A one-pixel vertical line at x over [bottom, top).
  virtual void drawVerticalLine(int x, int bottom, int top, int colour) = 0;
  // The text cursor at (x, baseline y): a thin line when `width` is 0, else a frame `width` wide;
  // `height` high.
  virtual void drawCaret(int x, int y, int width, int height) = 0;

  // The same as drawText and fillRect in colours of the caller's own, 0xRRGGBB: an exit module
  // draws in RGB, not in colour-table indexes.
  virtual void drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background) = 0;
  virtual void fillRectRgb(int left, int bottom, int right, int top, uint32_t colour) = 0;

  // The characters the bytes of the text calls stand for from now on: code page 437 until set.
  // In UTF-8 a character of several bytes takes one column (two when wide) from the x given.
  virtual void setEncoding(TextEncoding) {}
};
