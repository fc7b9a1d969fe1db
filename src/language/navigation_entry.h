#pragma once
// Entry points of navigation that a view's keys and clicks start: label expansion, include files
// and locate. The structure list and the cross-reference open their dialogs through the view's
// host.

#include "document/view_slot.h"

// Double click: opens the definition of IsolatedLabel in an expand view of `client`'s document.
void expandLabel(WindowHandle client);
// Double click with the Include option on: when record index `labelRecord` of the view is an
// include statement, opens (or reports) the file and returns true; false when it is none.
bool openIncludeFile(int slotIndex, int labelRecord);
// F5 and button 2: searches the view for LocateString; true when found (the caller repaints).
bool locateNext(int slotIndex);
// Button 2 clears the Command dialog's "Column One" option before it locates.
void clearColumnOne();
