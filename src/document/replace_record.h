#pragma once
// Record replacement: one record of a view's index becomes one or more records whose text lives
// in the view's edit pool. Every edit of records (Edit Line, typing, paste, backout, replace)
// goes through it.

#include <cstdint>

#include "document/record_index.h"
#include "document/view_slot.h"

// Replaces the record at `position` of `slot` with `lineCount` lines of `text` (lines separated
// by CR LF, as an entry field gives them). True on success; on failure the index is as it was.
//
// A CR, a CR LF or an LF ends a line; text beyond the last of `lineCount` lines still gives
// records, and so does a line longer than 256 bytes: its next 256 bytes go to a following record
// that saving joins back onto it. Missing lines become empty records. The records made by the
// call are reported through recordsChanged and the structure list is discarded; setting
// `Modified` and repainting are the caller's.
bool ReplaceRecord(int lineCount, RecordPosition position, const char* text, int64_t length, ViewSlot& slot);

// Moves the entries with a non-null text down over the null ones, keeping their order, over the
// whole capacity, and nulls the text of each entry moved.
void CompactBlock(RecordBlock& block);

// Why ReplaceRecord failed last: the caller shows "Too many records." either way.
enum class ReplaceFailure { None, BadArguments, BlockTooSmall, NoMemory };
ReplaceFailure lastReplaceFailure();

// Tests: lets `succeeding` more allocations of ReplaceRecord (record blocks and pool blocks)
// succeed and makes the one after fail, so that the index can be checked to stay as it was;
// -1 lets all succeed.
void failReplaceAllocation(int succeeding);
