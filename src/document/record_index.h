#pragma once
// The record index of a loaded file: blocks of record entries that point into the file buffer
// or into edit-pool lines, cut from the buffer at line ends.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <optional>

// A record is at most this many bytes; longer lines are cut into several records.
constexpr int MaxRecordLength = 256;

// One record's entry, packed into 8 bytes because a listing of millions of lines holds one
// for every record: the text pointer takes the low 48 bits (user-space addresses on the 64-bit
// hosts we build for lie below 2^47), the length the next 9 (0 to 256), the RecordEnd 3 and the
// flags the top 4. Entries are plain bits: they are copied, moved and zero-filled with memcpy
// and memset, and an all-zero entry has a null text.
class SourceRecord {
public:
  SourceRecord() = default;
  SourceRecord(const char* text, int32_t length, uint8_t recordFlags, uint8_t lineEnd)
      : m_bits(pack(text, length, recordFlags, lineEnd))
  {
  }

  // First byte; null marks an entry deleted and waiting to be compacted.
  const char* text() const { return reinterpret_cast<const char*>(static_cast<uintptr_t>(m_bits & TextMask)); }
  // Bytes, without the line end.
  int32_t length() const { return static_cast<int32_t>((m_bits >> LengthShift) & LengthMask); }
  // Bit 0: the text is an edit-pool line that may be rewritten in place.
  uint8_t recordFlags() const { return static_cast<uint8_t>(m_bits >> FlagsShift); }
  // RecordEnd: how the record ended in the file, so saving can give it back.
  uint8_t lineEnd() const { return static_cast<uint8_t>((m_bits >> LineEndShift) & LineEndMask); }

  void setText(const char* text) { m_bits = pack(text, length(), recordFlags(), lineEnd()); }
  void setLength(int32_t length) { m_bits = pack(text(), length, recordFlags(), lineEnd()); }
  void setRecordFlags(uint8_t flags) { m_bits = pack(text(), length(), flags, lineEnd()); }
  void setLineEnd(uint8_t lineEnd) { m_bits = pack(text(), length(), recordFlags(), lineEnd); }

  // True when `p` can be kept in an entry: a pointer past the 48 bits would lose its top.
  static bool holdsAddress(const void* p) { return (reinterpret_cast<uintptr_t>(p) & ~uintptr_t{TextMask}) == 0; }

private:
  static constexpr uint64_t TextMask = (uint64_t{1} << 48) - 1;
  static constexpr int LengthShift = 48;
  static constexpr uint64_t LengthMask = 0x1FF;
  static constexpr int LineEndShift = 57;
  static constexpr uint64_t LineEndMask = 0x7;
  static constexpr int FlagsShift = 60;

  static uint64_t pack(const char* text, int32_t length, uint8_t flags, uint8_t lineEnd)
  {
    assert(holdsAddress(text) && length >= 0 && static_cast<uint64_t>(length) <= LengthMask && lineEnd <= LineEndMask);
    return (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(text)) & TextMask) |
           ((static_cast<uint64_t>(length) & LengthMask) << LengthShift) |
           ((static_cast<uint64_t>(lineEnd) & LineEndMask) << LineEndShift) |
           (static_cast<uint64_t>(flags & 0xF) << FlagsShift);
  }

  uint64_t m_bits = 0;
};
static_assert(sizeof(SourceRecord) == 8, "the index costs 8 bytes a record");
static_assert(sizeof(void*) == 8, "entries keep 48-bit addresses of a 64-bit host");
static_assert(MaxRecordLength <= 0x1FF, "a record's length fits its 9 bits");

constexpr uint8_t RecordInEditPool = 0x01;

// How a record ended in the file. A record made by editing has EndUsual: it is saved with the
// ending most of the document's other records have.
enum RecordEnd : uint8_t {
  EndUsual = 0,
  EndCrLf = 1,
  EndCr = 2,
  EndLf = 3,
  EndCut = 4,   // no line end: the line was cut at 256 bytes and goes on in the next record
  EndNone = 5,  // no line end: the last line of the file
};

// A zero-filled allocation: this header, then `capacity` entries.
struct RecordBlock {
  RecordBlock* next;
  int32_t capacity;
  int32_t count;
  // Set when an entry was nulled and the block not closed up since: closing up a block that has
  // no gaps moves nothing, and a loaded block can hold millions of entries.
  int32_t hasGaps;

  SourceRecord* entries() { return reinterpret_cast<SourceRecord*>(this + 1); }
  const SourceRecord* entries() const { return reinterpret_cast<const SourceRecord*>(this + 1); }

  static RecordBlock* allocate(int32_t capacity);  // null when memory cannot be had
  static void freeChain(RecordBlock* first);
};
static_assert(sizeof(RecordBlock) % alignof(SourceRecord) == 0);

constexpr int EditPoolLines = 64;
constexpr int EditPoolLineSize = 260;

// Lines for records made by editing, 64 to a block.
struct EditPoolBlock {
  EditPoolBlock* next;
  int32_t capacity;  // 64
  int32_t used;
  int32_t reserved;
  char lines[EditPoolLines][EditPoolLineSize];

  static EditPoolBlock* allocate();
  static void freeChain(EditPoolBlock* first);
};

// Fills `block` with records from `offset` on; returns the bytes left once the block is full,
// or 0 when the file is used up. CR, CR LF and LF each end a record; a stretch with no line end
// within 256 bytes becomes records of 256 bytes, and no byte of the file is lost. Each record
// keeps how it ended, so that its bytes and its line end give the file back.
int64_t SplitIntoRecords(const char* buffer, RecordBlock* block, int32_t capacity, int64_t offset,
                         int64_t fileSize);

// How many records ended each way, indexed by RecordEnd.
struct LineEndCounts {
  int64_t of[EndNone + 1] = {};
};

// Fills `block` up to its capacity with records from `offset` on, for as long as they start
// before `startLimit`; only bytes before `end` are looked at. A record comes out as it would from
// the whole file when it starts at least 258 bytes before `end`, or when `end` is where a record
// of the whole file starts (the byte after a line end, or the file's end). Returns where the next
// record starts; each record's ending is counted in `counts` when given.
int64_t splitRecordsBefore(const char* buffer, RecordBlock* block, int64_t offset, int64_t startLimit,
                           int64_t end, LineEndCounts* counts);

// Bytes from `p` to its first CR or LF among the next `n` bytes, or `n` when there is none.
int64_t distanceToLineEnd(const char* p, int64_t n);

// Capacity of a new block for the bytes still to be indexed: one entry per 40 bytes, plus 1024.
int32_t recordBlockCapacity(int64_t bytesRemaining);

// Builds the whole index of a buffer; false when memory for a block could not be had (then
// nothing is allocated). `recordCount` receives the number of records.
bool buildRecordIndex(const char* buffer, int64_t fileSize, RecordBlock** firstBlock, int32_t* recordCount);

// The line end most of the records from `firstBlock` on have (CR LF on a tie), or EndUsual when
// none has one.
RecordEnd mostCommonLineEnd(const RecordBlock* firstBlock);
RecordEnd mostCommonLineEnd(const LineEndCounts& counts);

struct RecordPosition {
  RecordBlock* block;
  int32_t entry;

  SourceRecord& record() const { return block->entries()[entry]; }
};

// The block and entry of the record with index `recordIndex` (from 0), or nothing when the index
// is negative or past the last record. A long chain (many splits) is searched through a table of
// block starts, kept until the index changes.
std::optional<RecordPosition> LocateRecord(RecordBlock* firstBlock, int64_t recordIndex);

// The record index of entry `entry` of `block` in the chain from `firstBlock`; -1 when the block
// is not in it.
int64_t recordIndexOf(const RecordBlock* firstBlock, const RecordBlock* block, int32_t entry);

// To be called by whatever changes blocks' counts or links (record replacement, deletion,
// compaction, freeing): the tables of block starts are worked out again when next needed.
void noteRecordIndexChanged();
