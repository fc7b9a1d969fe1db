#pragma once
// Per-record classes that a view derives from a document's records (for painting: which records
// are comment records, whether a comment is still open where each begins), kept with the
// document so that they are worked out once, filled only as far as a walk needs, and survive an
// edit except where the edit changed the records they describe. The document does not know what
// the bits mean; the view that fills them does. Every change of records reports itself through
// `recordsChanged`.

#include <array>
#include <cstdint>
#include <vector>

#include "document/view_slot.h"

// Bits of an entry that belong to the store; the low six bits are the filler's.
constexpr uint8_t ClassValid = 0x80;  // the entry was worked out and the record is unchanged since
constexpr uint8_t ClassSeam = 0x40;   // the records before it changed since: check before reuse
constexpr uint8_t ClassFillerBits = 0x3f;

// Entries are summarised in chunks of this many records, so that a long run can be stepped over
// a chunk at a time.
constexpr int ClassChunkShift = 12;
constexpr int32_t ClassChunkSize = int32_t{1} << ClassChunkShift;

enum ClassChunk : uint8_t {
  ChunkUnknown = 0,  // not summarised yet, or an edit touched it since
  ChunkAllSet = 1,   // every entry is valid and has the filler's run bit set
  ChunkMixed = 2,
};

struct RecordClasses {
  // The rule the entries were worked out by, as the filler describes it (language, options);
  // another rule empties the store.
  std::array<uint8_t, 32> meaning{};
  // The record index the entries describe.
  const RecordBlock* firstBlock = nullptr;
  int32_t recordCount = 0;
  std::vector<uint8_t> entries;  // one per record
  // Every entry below it is valid and follows from the one before: no seam, no gap.
  int32_t validUpTo = 0;
  std::vector<uint8_t> chunks;  // ClassChunk per ClassChunkSize records

  // Empties the store for the given rule and records.
  void reset(const std::array<uint8_t, 32>& rule, const RecordBlock* first, int32_t count);
};

// The store that describes the slot's records; a new, empty one when the slot has none yet or its
// records are not those its store describes (another document, or an edit nobody reported).
// Views that share a document by copying a slot share its store.
RecordClasses& recordClassesOf(const ViewSlot& slot);

// Classes worked out for a document's records as they were loaded (record_classifier.h).
struct PreparedClasses {
  std::array<uint8_t, 32> meaning{};
  std::vector<uint8_t> entries;  // one per record, every one valid; empty when none were made
};

// Gives the store of the slot's records the classes `prepared` holds (taking them) when they
// are one for each record; otherwise the store stays as it was.
void adoptRecordClasses(const ViewSlot& slot, PreparedClasses&& prepared);

// To be called by every change of records, after the slot's index has been changed: in the
// document that `slot` shows, the records from index `firstIndex` on, `removedCount` of them,
// were replaced by `insertedCount` records. The entries of the records before keep, and so do
// those after, shifted, which are checked again before they are used. Applies to every view that
// shows the same document.
void recordsChanged(const ViewSlot& slot, int32_t firstIndex, int32_t removedCount, int32_t insertedCount);

// Makes room in the stores that recordsChanged would change for `moreRecords` more records, so
// that a change of records, once under way, never runs out of memory half done. Throws
// std::bad_alloc, with every store as it was, when the room cannot be had.
void reserveRecordClasses(const ViewSlot& slot, int32_t moreRecords);

// What a view keeps as record indexes of its own (the records it folds into marker lines) must
// follow every change of records; the view layer registers the routine that moves them, and
// recordsChanged calls it with the same arguments.
using RecordsChangedFollower = void (*)(const ViewSlot& slot, int32_t firstIndex, int32_t removedCount,
                                        int32_t insertedCount);
void setRecordsChangedFollower(RecordsChangedFollower follower);

// Drops every store (tests; the end of the program).
void releaseRecordClasses();
