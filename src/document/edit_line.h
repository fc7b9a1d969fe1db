#pragma once
// What the Edit Line dialog does to the document, apart from its window: which record it edits
// and what "Modify" changes.

#include <cstdint>

#include "document/view_slot.h"

// The record number the dialog edits in `slot`: the cursor record while it is shown in a window
// of `windowHeight` pixels with lines `lineHeight` apart, else the top record.
int32_t editLineRecord(const ViewSlot& slot, int windowHeight, int lineHeight);

// "Modify": record `recordNumber` becomes `lineCount` lines of `text` (CR LF between lines) and the
// view is marked modified. False when the record could not be replaced; nothing changed then and
// the caller shows "Too many records.". For want of memory it throws std::bad_alloc instead, with
// nothing changed either, which ends the command where commands are dispatched.
bool modifyEditedRecord(ViewSlot& slot, int32_t recordNumber, int lineCount, const char* text, int64_t length);
