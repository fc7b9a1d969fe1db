#pragma once
// Hiding the highlighted records, suppressing comment records and collapsing a BEGIN/END-style
// pair, as the keys, the mouse and the tool bar of a view start them, and the F12 reset that
// undoes all three. Each only sets the slot's ranges and flags and repaints: the row mapping
// (display_line.h) turns them into marker lines.

#include "document/view_slot.h"

class ViewHost;

// Ctrl+h: hide the highlighted records, or re-instate them when they are hidden.
void toggleHiding(ViewSlot& slot, ViewHost& host);
// The records from the cursor record up to the one before the select area's end record become
// the hidden range; the cursor and the select area disappear.
void hideHighlighted(ViewSlot& slot);
// Ctrl+c: comment records suppressed or shown again, in a built-in language; refused with a
// message in any other.
void toggleCommentSuppression(ViewSlot& slot, ViewHost& host);
// F12: hiding, collapse and suppression all undone, the view back at column 0.
void resetHiding(ViewSlot& slot, ViewHost& host);
// Double click on a block opener: the block down to its closer becomes one marker line.
void collapsePair(ViewSlot& slot, ViewHost& host);
