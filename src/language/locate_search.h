#pragma once
// The search of a view for LocateString: from the top record (after the last find when that is
// in it) down to the last record, with no wrap-around, passing over what the view does not show.

#include <cstdint>
#include <optional>

#include "document/view_slot.h"

struct LocateMatch {
  int32_t recordNumber;  // from 1
  int32_t column;        // from 1
};

// Where LocateString is next found in the slot's records under the present mode; nothing when
// it is empty or not found. Changes nothing.
std::optional<LocateMatch> findLocateString(const ViewSlot& slot);

// On a match the found record becomes the top and the cursor record, the found column the
// cursor column, and the find the slot's last find (locate_find.h); true when found. Shows
// nothing.
bool locateInSlot(ViewSlot& slot);

// The whole of a locate, as the Command dialog, F5, button 2 and the tool bar run it: when
// nothing is found, "Can not find string." and the view stays where it was.
bool locateAndReport(ViewSlot& slot);

// Records whose bytes lie one after the other in memory are searched as one run of bytes, which
// finds what a search of each record alone finds; false searches each record alone, for tests
// that compare the two.
void setLocateByRuns(bool byRuns);

// The records the search passes over, by the view's hiding state. Hidden: record `index` (from 0)
// lies in the hidden range while RecordsHidden is set. Suppressed: while CommentsSuppressed is
// set, a record whose comment starts at column 1 or at its first non-blank character; the
// comment state `openComment` is carried from record to record. A search asks the view layer
// instead (locate_view_link.h) when one is registered, which carries the state from the file's
// first record as painting does.
bool hiddenFromLocate(const ViewSlot& slot, int32_t index);
bool suppressedFromLocate(const ViewSlot& slot, const char* text, int length, bool& openComment);
