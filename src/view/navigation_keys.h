#pragma once
// The keys that do what the mouse does for navigation, and the way back: F9 isolates the word at
// the cursor as a click on it does, F11 opens what a double click on it opens, Alt+Left and
// Alt+Right go back and forward through the places navigation moved to.

#include "document/view_slot.h"
#include "view/view_mouse.h"

class ViewHost;

// F9: the word at the cursor becomes the isolated label and the cursor's record the clicked one,
// so that Ctrl+x lists its references; false when the cursor stands on no character of a record.
bool isolateAtCursor(ViewSlot& slot, ViewHost& host);

// F11: the double click on the cursor's word (its include statement, definition, or, on a
// collapsed pair's marker, the restore).
DoubleClickAction openAtCursor(ViewSlot& slot, ViewHost& host);

// Alt+Left and Alt+Right from the view `slot`: the place before (after) the present one is shown,
// in its own view, brought to the front. False when there is none.
bool navigateBack(ViewSlot& slot, ViewHost& host);
bool navigateForward(ViewSlot& slot, ViewHost& host);
