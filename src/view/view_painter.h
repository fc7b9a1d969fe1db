#pragma once
// One paint of a source view: the records from the top record down, marker lines in place of
// hidden, collapsed and suppressed records, the fill below the last line, the grid and the text
// cursor, drawn on a canvas in the view's coordinates.

#include <cstdint>

#include "document/view_slot.h"
#include "view/canvas.h"
#include "view/view_metrics.h"

// The part of the window to repaint: [left, right) x [bottom, top), view coordinates.
struct PaintRect {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;
};

// Where the text cursor stands after a paint.
struct CaretPlace {
  bool shown = false;
  int x = 0;
  int y = 0;       // baseline of the cursor's line
  int width = 0;   // 0: the thin insert-mode line
  int height = 0;
};

constexpr char SelectedMarkerText[] = "## Selected records suppressed !";
constexpr char PairedMarkerText[] = "## Paired records not displayed !";
constexpr char CommentMarkerText[] = "## Comment records suppressed !";

// Paints the view into `canvas`: only lines whose band meets `update` are drawn. Writes the
// slot's `bottomRecord`. A view without records draws nothing and gives false.
bool paintView(ViewSlot& slot, Canvas& canvas, const ViewMetrics& metrics, const PaintRect& update,
               CaretPlace* caret = nullptr);
