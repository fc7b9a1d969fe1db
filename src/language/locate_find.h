#pragma once
// The last find of each view, kept apart from the view's cursor: a click moves the cursor, but
// Replace still acts on the string that was found, and the next search goes on after it. A find
// holds the bytes that stand at its place, so one that an edit has since changed or moved is
// known to be gone rather than acted on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/view_slot.h"

struct LocateFind {
  int32_t recordNumber = 0;  // from 1
  int32_t column = 0;        // from 1, of the first byte of `text`
  std::string text;          // the bytes standing at the place: the found string, or a replacement
  bool replaceable = false;  // a found string Replace may act on; not a replacement already made
  int32_t cursorColumn = 0;  // where the find or the replacement left the cursor, in its record

  // The column the next search in the find's record goes on after: overlapping finds are found
  // one after the other, but nothing inside a replacement is.
  int32_t searchedUpTo() const
  {
    return replaceable ? column : column + static_cast<int32_t>(text.size()) - 1;
  }
};

// Keeps `find` as the slot's last find.
void rememberFind(const ViewSlot& slot, LocateFind find);

// The slot's last find while its record still holds its text at its column; nothing when there
// is none or it is gone.
std::optional<LocateFind> standingFind(const ViewSlot& slot);

// The column of the top record after which a search starts: after the last find while the
// cursor is where that left it; else after the cursor when it is in the top record (a click on
// a word, then button 2, finds the next occurrence); else 0, the whole record, as in a view just
// opened.
int32_t searchStartsAfter(const ViewSlot& slot);

// The cursor's column (from 1) of byte column `byteColumn` of record `recordNumber`: finds count
// the record's own bytes, while the cursor counts the record as the editing keys see it, its
// tabs expanded when the Tab option is on.
int32_t cursorColumnOfByte(const ViewSlot& slot, int32_t recordNumber, int32_t byteColumn);
// The reverse: the byte column the cursor's column stands on.
int32_t byteColumnOfCursor(const ViewSlot& slot, int32_t recordNumber, int32_t cursorColumn);

// Forgets every find (a new run; tests).
void resetLocateFinds();
