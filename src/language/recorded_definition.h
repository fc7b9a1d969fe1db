#pragma once
// Where the recorded programme structure of a view says the isolated label is defined.

#include "document/view_slot.h"

// Record number (from 1) of the first recorded definition of IsolatedLabel in the slot's
// structure list, or 0 when the list is empty or records none.
int recordedDefinition(const ViewSlot& slot);
