#pragma once
// The select area runs from the cursor (markRecord, markColumn) to (markEndRecord, markEndColumn),
// both ends included.

#include "document/view_slot.h"

// While the area is marked, makes its start precede its end; nothing when it is not marked.
void orderSelectArea(ViewSlot& slot);

// The area's ends exchanged as needed so that the start comes first, whether marked or not.
void orderEnds(ViewSlot& slot);

// True when the two ends are the same point.
bool selectAreaEmpty(const ViewSlot& slot);
