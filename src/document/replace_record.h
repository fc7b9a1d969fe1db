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
// A want of memory found by the standard library throws std::bad_alloc, the index as it was too.
//
// A CR, a CR LF or an LF ends a line; text beyond the last of `lineCount` lines still gives
// records, and so does a line longer than 256 bytes: its next 256 bytes go to a following record
// that saving joins back onto it. Missing lines become empty records. The last record keeps the
// replaced record's own line end; the lines split off before it end with the file's usual one.
// The records made by the call are reported through recordsChanged and the structure list is
// discarded; setting `Modified` and repainting are the caller's.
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
//
// When part `sharedPart` lies in the shared text `shared` (below) that nothing but its first
// holder holds, and the records are many, the records cut wholly from it point into it where it
// is and the edit pool holds it too, instead of a copy: backing out a deletion of millions of
// records costs only their index entries beside the backout store.
bool ReplaceRecordParts(int lineCount, RecordPosition position, const std::string_view* parts, int partCount,
                        LineBreaks breaks, ViewSlot& slot, int sharedPart = -1, EditPoolBlock* shared = nullptr);

// Shared text: a pool block of no lines (capacity 0) followed by bytes, which records may point
// into. `reserved` counts its holders: the backout store and the edit pool of a view that records
// were pasted into from it; EditPoolBlock::freeChain and releaseSharedText each let go of one,
// and the last frees it. Only the first holder writes into it, and only while it holds it alone.
EditPoolBlock* allocateSharedText(int64_t bytes);  // one holder; null when no memory
char* sharedTextOf(EditPoolBlock* block);
EditPoolBlock* sharedTextBlockOf(char* text);  // the block whose text starts at `text`
void releaseSharedText(EditPoolBlock* block);

// Moves the entries with a non-null text down over the null ones, keeping their order, over the
// whole capacity, and nulls the text of each entry moved.
void CompactBlock(RecordBlock& block);

// The most records a document may hold: record numbers are 32-bit.
constexpr int64_t MostRecords = INT32_MAX;

// Why ReplaceRecord failed last: the caller shows "Too many records." either way.
enum class ReplaceFailure { None, BadArguments, TooManyRecords, NoMemory };
ReplaceFailure lastReplaceFailure();
// After a replacement that failed for want of memory (its index as it was), throws
// std::bad_alloc, so that the command that asked for it ends the way every command that runs out
// of memory ends: the user is told where commands are dispatched. Otherwise returns.
void throwIfReplaceRanOutOfMemory();

// Tests: lets `succeeding` more allocations of ReplaceRecord (record blocks and pool blocks)
// succeed and makes the one after fail, so that the index can be checked to stay as it was;
// -1 lets all succeed.
void failReplaceAllocation(int succeeding);
// Tests: the most records a document may hold (MostRecords when negative), the bytes the system
// leaves to allocate (asked of the system when negative) and the most records of one
// replacement that get pool lines (256 when negative), so that small documents reach the packed
// and the shared text.
void setReplaceLimits(int64_t mostRecords, int64_t memoryAvailable, int64_t mostPoolLines = -1);
