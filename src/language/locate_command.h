#pragma once
// What the Command dialog's buttons do, apart from the dialog: each acts on the view that is
// active when it is pressed (null when there is none) and says whether the dialog ends and the
// view is to be repainted. Typed texts are read with at most 31 characters.

#include <string_view>

#include "document/view_slot.h"

constexpr int CommandTextLength = 31;

struct CommandOutcome {
  bool endDialog = false;
  bool repaint = false;
};

// Locate: the typed text becomes LocateString and enters the history, then the active view is
// searched. An empty text does nothing; no active view ends the dialog.
CommandOutcome commandLocate(std::string_view typed, ViewSlot* active);

// Replace: the last find in the active view replaced by `replacement`, then the next occurrence
// of the typed text located (the history unchanged).
CommandOutcome commandReplace(std::string_view typed, std::string_view replacement, ViewSlot* active);

// Goto: Normal mode, then the typed record number becomes the active view's top record, with the
// cursor at its column 0 (the next search starts at the record's first column). The
// number is read up to the first non-digit; "Invalid number." when the text does not start with
// a digit, "Invalid line number." when the number is not one of the view's records.
CommandOutcome commandGoto(std::string_view typed, ViewSlot* active);
