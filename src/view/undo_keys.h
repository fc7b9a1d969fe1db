#pragma once
// Ctrl+z and Ctrl+y of a view: the document's last change of records taken back or done again,
// the view put where that change was.

#include "document/view_slot.h"

class ViewHost;

// Ctrl+z.
void undoKey(ViewSlot& slot, ViewHost& host);
// Ctrl+y and Ctrl+Shift+z.
void redoKey(ViewSlot& slot, ViewHost& host);
