#pragma once
// Entry points of navigation that a view's keys and clicks start: label expansion, include files,
// locate, structure list and cross-reference. They do nothing yet: the navigation subsystem
// fills them in.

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
// Ctrl+s: records the view's programme structure, and shows the structure list.
void recordStructure(int slotIndex);
void showStructure(int slotIndex);
