#pragma once
// The geometry every part of the source view shares: line height, descender, margin, column
// width and the window size, in the view's own coordinates (pixels, origin at the bottom left,
// y growing upwards). The widget converts to Qt's coordinates once, at its edge.

#include <algorithm>

// The descender of the view font last measured by a paint; the mouse and scrolling logic use it
// between paints. A paint measures it afresh every time.
extern int FontDescender;

void resetFontDescender();

struct ViewMetrics {
  int lineHeight = 14;  // H, the "Chrh" setting: lines are this far apart
  int columnWidth = 8;  // W, the "Chrw" setting: the column grid
  int margin = 6;       // M = W - W div 3: x of the first character
  int descender = 3;    // D: a line's band reaches this far below its baseline
  int width = 0;        // the window's right edge (its left edge is 0)
  int height = 0;       // the window's top edge (its bottom edge is 0)

  // Baseline of window row `row` (counted from 1 at the top).
  int baselineOfRow(int row) const { return height - row * lineHeight; }
  // A line with baseline y covers [y - D, y - D + H).
  int bandBottom(int baseline) const { return baseline - descender; }
  int bandTop(int baseline) const { return baseline - descender + lineHeight; }
  // x of the character at `index` (from 0) of the displayed text: characters stand on the column
  // grid whatever the face's own advance, so drawing, hit testing, the caret and the grid agree.
  int characterX(int index) const { return margin + index * columnWidth; }
  // Number of whole or partial rows the window shows.
  int rowCount() const { return lineHeight > 0 ? (height + lineHeight - 1) / lineHeight : 0; }
};

// H, W and M from the user settings, D from FontDescender, and the window size given.
ViewMetrics currentViewMetrics(int width, int height);
