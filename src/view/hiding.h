#pragma once
// Entry points of hiding, comment suppression and pair collapse, as the keys and the mouse of a
// view start them. They do nothing yet: the hiding subsystem fills them in.

#include "document/view_slot.h"

class ViewHost;

// Ctrl+h: hide the highlighted records, or re-instate them when they are hidden.
void toggleHiding(ViewSlot& slot, ViewHost& host);
// Ctrl+c in a built-in language: comment records suppressed or shown again.
void toggleCommentSuppression(ViewSlot& slot, ViewHost& host);
// F12: hiding, collapse and suppression all undone, the view back at column 0.
void resetHiding(ViewSlot& slot, ViewHost& host);
// Double click on a block opener: the block down to its closer becomes one marker line.
void collapsePair(ViewSlot& slot, ViewHost& host);
