#pragma once
// Where a pointer position falls in a view's text (`hitTest`) and where a record's column stands
// on screen (`cellPosition`). Both use the view's own coordinates and the shared row mapping.

#include <optional>

#include "document/view_slot.h"
#include "view/display_line.h"
#include "view/view_metrics.h"

// Columns in both are the cursor's: bytes of the record's painted text, from 1; on the screen a
// character takes the columns the view's encoding gives it.
struct HitResult {
  int column = 0;        // absolute, from 1; 0 left of the text
  int recordNumber = 0;  // from 1
  int px = 0;            // the character boundary found, on the line's baseline
  int py = 0;
  char text[MaxRecordLength] = {};  // the displayed text of the record (not terminated)
  int length = 0;               // its displayed length
  int firstByte = 0;            // bytes of the record left of the displayed text
};

struct CellResult {
  int x = 0;
  int baseline = 0;
  int length = 0;      // displayed length of the record (0 or less: nothing of it visible)
  int fullLength = 0;  // the record's own length as painted: its last column
};

// Nothing when (x, y) lies in the window's dead border: half a margin at the sides, half a line
// at the top and bottom.
std::optional<HitResult> hitTest(const ViewSlot& slot, int x, int y, const ViewMetrics& metrics);

// Nothing when the record does not exist or the point is not strictly inside the window.
std::optional<CellResult> cellPosition(const ViewSlot& slot, int recordNumber, int column,
                                       const ViewMetrics& metrics);
