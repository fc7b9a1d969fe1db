#pragma once
// Record replacement: one record of a view's index becomes one or more records whose text lives
// in the view's edit pool. Every edit of records (Edit Line, typing, paste, backout, replace)
// goes through it.

#include <cstdint>
#include <string_view>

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
//
// Whether the replacement can be done (the record count, the memory) is known before anything is
// copied or allocated, so that a refusal costs neither time nor memory. A few records get lines
// of the edit pool, which later edits rewrite in place; many records (a paste or a backout of
// thousands) share one piece of the pool that holds their text packed, since a 260-byte line for
// each of millions of records would cost several times the text.
bool ReplaceRecord(int lineCount, RecordPosition position, const char* text, int64_t length, ViewSlot& slot);

// How the lines of a replacement's text end.
enum class LineBreaks {
  Any,     // CR, CR LF or LF
  Pasted,  // CR, whose next byte is taken as its LF whatever it is; or LF alone
};

// ReplaceRecord of the text that `parts` make one after the other: a paste puts the clipboard's
// or the backout store's text between pieces of the record it goes into, and joining them first
// would copy the whole text once more.
bool ReplaceRecordParts(int lineCount, RecordPosition position, const std::string_view* parts, int partCount,
                        LineBreaks breaks, ViewSlot& slot);

// Moves the entries with a non-null text down over the null ones, keeping their order, over the
// whole capacity, and nulls the text of each entry moved.
void CompactBlock(RecordBlock& block);

// The most records a document may hold: record numbers are 32-bit.
constexpr int64_t MostRecords = INT32_MAX;

// Why ReplaceRecord failed last: the caller shows "Too many records." either way.
enum class ReplaceFailure { None, BadArguments, TooManyRecords, NoMemory };
ReplaceFailure lastReplaceFailure();

// Tests: lets `succeeding` more allocations of ReplaceRecord (record blocks and pool blocks)
// succeed and makes the one after fail, so that the index can be checked to stay as it was;
// -1 lets all succeed.
void failReplaceAllocation(int succeeding);
// Tests: the most records a document may hold (MostRecords when negative) and the bytes the
// system leaves to allocate (asked of the system when negative).
void setReplaceLimits(int64_t mostRecords, int64_t memoryAvailable);
