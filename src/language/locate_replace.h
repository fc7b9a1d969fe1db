#pragma once
// Replace of the Command dialog: the string the view found last replaced by the replacement
// text, in the record's own bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/view_slot.h"

// A record this long or longer is never replaced.
constexpr int ReplaceRecordLimit = 256;

// The record's bytes before `column`, then the replacement, then the record's bytes from
// `column` + `foundLength` on: all of them, however long (what passes a record's length goes
// on in the records after it). Nothing when the record holds 256 bytes or more.
std::optional<std::string> spliceReplacement(std::string_view record, int column, int foundLength,
                                             std::string_view replacement);

enum class ReplaceResult {
  NoRecord,    // no find standing to replace: nothing happens
  TooLong,     // the record holds 256 bytes or more: left as it is, the dialog ends
  NotWritten,  // the record could not be given its new text, nor its old one kept: nothing changed
  Replaced,    // done: the found record at the top, the cursor on the replacement's last byte
};

// Replaces the slot's last find, while its record still holds it there, by `replacement`. The
// record's old text is kept for backout first; the view is marked modified and its structure
// list discarded. The next search goes on after the replacement.
ReplaceResult replaceLocated(ViewSlot& slot, std::string_view replacement);
