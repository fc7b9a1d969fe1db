#pragma once
// The position the view frame's title bar shows while the Statement No. option is on: the top
// record and the cursor column, as in '00012:005'.

#include "document/view_slot.h"

struct TitlePosition {
  char text[32] = {};
  int length = 0;
  int recordPart = 0;  // characters drawn in the comment colour: the record and the colon
};

// Record numbers keep at least five digits and are never cut short: record 123456 shows whole.
TitlePosition titlePosition(const ViewSlot& slot);

class Canvas;

// Draws the position right-aligned so that its last character ends at `right`, on `baseline`:
// the record part in `Cmmt_colour` and the column part in `Locate_colour`, both on white.
// Characters stand `columnWidth` apart.
void drawTitlePosition(Canvas& canvas, const TitlePosition& position, int right, int baseline, int columnWidth);
