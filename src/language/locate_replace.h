#pragma once
// Replace of the Command dialog: the string found last (at the view's cursor record and column)
// replaced by the replacement text.

#include <cstdint>
#include <optional>
#include <string_view>

#include "document/view_slot.h"

constexpr int ReplaceBufferSize = 256;

// The record's characters before `column`, then the replacement, then the record's characters
// from `column` + `foundLength` on, in `out` (first filled with blanks); the new length, cut to
// the buffer. Nothing when the record holds 256 characters or more: it is not replaced then.
std::optional<int> spliceReplacement(const char* record, int length, int column, int foundLength,
                                     std::string_view replacement, char (&out)[ReplaceBufferSize]);

enum class ReplaceResult {
  NoRecord,    // no find to replace: nothing happens
  TooLong,     // the record holds 256 characters or more: left as it is, the dialog ends
  NotWritten,  // the record could not be given its new text
  Replaced,    // done: the cursor is on the replaced string's last character, the view modified
};

// Replaces LocateString's length of characters at the cursor record and column (tabs expanded
// when the Tab option is on) by `replacement`.
ReplaceResult replaceLocated(ViewSlot& slot, std::string_view replacement);

// Gives record `recordIndex` (from 0) of the slot the new text, one line; false when it could
// not. This is where replacing a record of the document comes in.
bool writeReplacedRecord(ViewSlot& slot, int32_t recordIndex, const char* text, int length);
