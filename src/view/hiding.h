#pragma once
// Hiding the highlighted records, suppressing comment records and collapsing a BEGIN/END-style
// pair, as the keys, the mouse and the tool bar of a view start them, and the F12 reset that
// undoes all three. Each only sets the slot's ranges and flags and repaints: the row mapping
// (display_line.h) turns them into marker lines.

#include <cstdint>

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

// Whether record index `index` stands on a row of its own: not behind the hidden range's, the
// collapsed pair's or, while comment records are suppressed, a comment marker. Nothing may change
// a record that is not shown.
bool recordShown(const ViewSlot& slot, int32_t index);

// Before an edit that would change the records from index `first` to `last`: each of hiding,
// collapse and comment suppression that folds any of them into a marker is undone and the window
// repainted, so that the user sees what the edit would change and presses again. True when one
// was undone; the edit then does nothing else.
bool revealFoldedRecords(ViewSlot& slot, int32_t first, int32_t last, ViewHost& host);

// What an editing key is about to change, for holdEditAtFolds.
enum class EditReach {
  Cursor,     // the select area when one is marked, else the cursor record (typing, Enter, paste)
  Deletion,   // the same, and the next record when the cursor stands past its record's end
  Backout,    // the record the backout store's text goes in front of
};

// Whether an editing key must leave the records alone because of what the view folds: the
// cursor stands on a marker line (the key does nothing), or the key would reach records behind a
// marker (they are shown, and the key does nothing more; pressed again, it acts on what the user
// now sees).
bool holdEditAtFolds(ViewSlot& slot, EditReach reach, ViewHost& host);

// Whether the Edit Line dialog may open on the record it would edit: a record behind a marker
// line is never edited unseen.
bool editLineMayOpen(const ViewSlot& slot, ViewHost& host);

// The hidden range and the collapsed pair of every view of the changed document follow a change
// of its records (`removed` records from index `first` on replaced by `inserted`): records come
// or go above a range and it moves with its records; records replaced inside it stay behind its
// marker; a range whose records are all gone is no longer folded.
void followRecordsChange(const ViewSlot& changed, int32_t first, int32_t removed, int32_t inserted);
