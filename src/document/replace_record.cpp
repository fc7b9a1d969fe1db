#include "document/replace_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "document/memory_budget.h"
#include "document/record_classes.h"
#include "document/undo_history.h"

namespace {

ReplaceFailure lastFailure = ReplaceFailure::None;
int allocationsBeforeFailure = -1;
int64_t recordLimit = -1;
int64_t memoryLimit = -1;
int64_t packedAbove = -1;

// Records beyond this many get their text packed instead of a pool line each.
constexpr int64_t MostPoolLines = 4 * EditPoolLines;
// Below this the memory the system leaves is not asked for: reading its figures costs more than
// a paste of a few thousand lines.
constexpr int64_t SmallAllocation = int64_t{64} << 20;

bool allocationFails()
{
  if (allocationsBeforeFailure < 0)
    return false;
  return allocationsBeforeFailure-- == 0;
}

RecordBlock* allocateRecordBlock(int32_t capacity)
{
  return allocationFails() ? nullptr : RecordBlock::allocate(capacity);
}

EditPoolBlock* allocatePoolBlock()
{
  return allocationFails() ? nullptr : EditPoolBlock::allocate();
}

// Packed text is shared text (see the header) with the edit pool as its one holder: a pool block
// header whose capacity of 0 lines keeps line searches off it, then the bytes.
constexpr size_t PackedHeader = offsetof(EditPoolBlock, lines);

EditPoolBlock* allocatePackedBlock(int64_t bytes)
{
  return allocationFails() ? nullptr : allocateSharedText(bytes);
}

bool fail(ReplaceFailure why)
{
  lastFailure = why;
  return false;
}

// One record to be made: a stretch of the new text of at most 256 bytes, from the start of the
// whole text.
struct Piece {
  int64_t start;
  int32_t length;
  uint8_t lineEnd;
};

// Cuts the text that `parts` make into its lines and each line into records of at most 256
// bytes, handing each to `emit` in order. A piece that a long line goes on from is marked
// EndCut, so that saving writes the line back whole. The last piece ends where the replaced
// record ended, so it takes `lastEnd`, that record's own line end (a lone CR stays a CR, a last
// line without one stays without, a cut piece goes on in the record after); only the lines the
// text splits off end with EndUsual. Lines may run from one part into the next.
//
// A line the text ends with is a record; a text that ends at a line end (or is empty) gives one
// more, empty, record only when fewer than `lineCount` lines were found; missing lines are empty
// records.
template <typename Emit>
void cutPieces(const std::string_view* parts, int partCount, LineBreaks breaks, int lineCount, uint8_t lastEnd,
               Emit&& emit)
{
  Piece held{};
  bool holding = false;
  // The last piece is held back until the next one shows it was not the last.
  const auto put = [&](int64_t start, int64_t length, uint8_t end) {
    if (holding)
      emit(held);
    held = Piece{start, static_cast<int32_t>(length), end};
    holding = true;
  };
  enum Skip { Nothing, AnyByte, LineFeed } skip = Nothing;  // what a CR leaves to pass over
  int64_t offset = 0;     // of the part being cut
  int64_t lineStart = 0;  // of what of the current line is not yet a piece
  bool atLineStart = true;
  int64_t lines = 0;
  for (int k = 0; k < partCount; ++k) {
    const char* p = parts[k].data();
    const int64_t n = static_cast<int64_t>(parts[k].size());
    int64_t i = 0;
    while (i < n) {
      if (skip != Nothing) {
        if (skip == AnyByte || p[i] == '\n') {
          ++i;
          lineStart = offset + i;
        }
        skip = Nothing;
        continue;
      }
      const int64_t run = distanceToLineEnd(p + i, n - i);
      if (run > 0) {
        atLineStart = false;
        // A record is cut off only once a byte beyond its 256 shows that the line goes on.
        const int64_t end = offset + i + run;
        while (end - lineStart > MaxRecordLength) {
          put(lineStart, MaxRecordLength, EndCut);
          lineStart += MaxRecordLength;
        }
      }
      i += run;
      if (i < n) {
        put(lineStart, offset + i - lineStart, EndUsual);
        ++lines;
        atLineStart = true;
        if (p[i] == '\r')
          skip = breaks == LineBreaks::Pasted ? AnyByte : LineFeed;
        ++i;
        lineStart = offset + i;
      }
    }
    offset += n;
  }
  if (!atLineStart) {
    put(lineStart, offset - lineStart, EndUsual);
    ++lines;
  }
  for (; lines < lineCount; ++lines)
    put(offset, 0, EndUsual);
  if (holding) {
    held.lineEnd = lastEnd;
    emit(held);
  }
}

// Entries that follow one another in the index across blocks: runs of entries, each in a block.
class Stretches {
public:
  // Room for `runs` runs, had before the index is touched: adding them then allocates nothing.
  void reserve(size_t runs) { m_runs.reserve(runs); }
  void add(RecordBlock* block, int32_t first, int32_t length) { m_runs.push_back(Run{block, first, length}); }
  // Entry `p` of them all. Steps are mostly to the next or the previous entry, so the run last
  // found is where the search starts.
  SourceRecord& at(int64_t p)
  {
    while (p >= m_start + m_runs[m_run].length) {
      m_start += m_runs[m_run].length;
      ++m_run;
    }
    while (p < m_start) {
      --m_run;
      m_start -= m_runs[m_run].length;
    }
    const Run& run = m_runs[m_run];
    return run.block->entries()[run.first + (p - m_start)];
  }

private:
  struct Run {
    RecordBlock* block;
    int32_t first;
    int32_t length;
  };
  std::vector<Run> m_runs;
  size_t m_run = 0;
  int64_t m_start = 0;  // of run m_run among them all
};

// Copies `length` bytes of the text that `parts` make, from `start` on, to `out`.
void copyFromParts(const std::string_view* parts, int partCount, int64_t start, int64_t length, char* out)
{
  int64_t offset = 0;
  for (int k = 0; k < partCount && length > 0; ++k) {
    const auto size = static_cast<int64_t>(parts[k].size());
    if (start < offset + size) {
      const int64_t from = start - offset;
      const int64_t take = std::min(length, size - from);
      std::memcpy(out, parts[k].data() + from, static_cast<size_t>(take));
      out += take;
      start += take;
      length -= take;
    }
    offset += size;
  }
}

// The slot whose edit pool holds the lines of the document `slot` shows: an expand view edits
// its parent's records, whose pool outlives it.
ViewSlot& poolOwnerOf(ViewSlot& slot)
{
  if (!slot.has(ExpandView))
    return slot;
  for (ViewSlot& other : ViewSlots)
    if (other.inUse() && !other.has(ExpandView) && other.firstBlock == slot.firstBlock && other.buffer == slot.buffer)
      return other;
  return slot;
}

// Whether `bytes` more may be allocated: with overcommit an allocation the system cannot back
// succeeds, and the program is killed later when its pages are touched.
bool memoryAllows(int64_t bytes)
{
  if (memoryLimit >= 0)
    return bytes <= memoryLimit;
  if (bytes < SmallAllocation)
    return true;
  const int64_t left = MemoryBudget::ofThisProcess().available();
  return left < 0 || bytes <= left;
}

} // namespace

EditPoolBlock* allocateSharedText(int64_t bytes)
{
  const size_t size = std::max(sizeof(EditPoolBlock), PackedHeader + static_cast<size_t>(std::max<int64_t>(bytes, 0)));
  auto* block = static_cast<EditPoolBlock*>(std::calloc(1, size));
  if (block != nullptr)
    block->reserved = 1;
  return block;
}

char* sharedTextOf(EditPoolBlock* block)
{
  return reinterpret_cast<char*>(block) + PackedHeader;
}

EditPoolBlock* sharedTextBlockOf(char* text)
{
  return reinterpret_cast<EditPoolBlock*>(text - PackedHeader);
}

void releaseSharedText(EditPoolBlock* block)
{
  if (block != nullptr && --block->reserved <= 0)
    std::free(block);
}

ReplaceFailure lastReplaceFailure()
{
  return lastFailure;
}

void failReplaceAllocation(int succeeding)
{
  allocationsBeforeFailure = succeeding;
}

void setReplaceLimits(int64_t mostRecords, int64_t memoryAvailable, int64_t mostPoolLines)
{
  recordLimit = mostRecords;
  memoryLimit = memoryAvailable;
  packedAbove = mostPoolLines;
}

void CompactBlock(RecordBlock& block)
{
  SourceRecord* entries = block.entries();
  int32_t to = 0;
  for (int32_t from = 0; from < block.capacity; ++from) {
    if (entries[from].text() == nullptr)
      continue;
    if (from != to) {
      entries[to] = entries[from];
      entries[from].setText(nullptr);
    }
    ++to;
  }
  block.hasGaps = 0;
  noteRecordIndexChanged();
}

void throwIfReplaceRanOutOfMemory()
{
  if (lastFailure == ReplaceFailure::NoMemory)
    throw std::bad_alloc();
}

bool ReplaceRecord(int lineCount, RecordPosition position, const char* text, int64_t length, ViewSlot& slot)
{
  if (length < 0 || (text == nullptr && length > 0))
    return fail(ReplaceFailure::BadArguments);
  const std::string_view whole(text != nullptr ? text : "", static_cast<size_t>(length));
  return ReplaceRecordParts(lineCount, position, &whole, 1, LineBreaks::Any, slot);
}

bool ReplaceRecordParts(int lineCount, RecordPosition position, const std::string_view* parts, int partCount,
                        LineBreaks breaks, ViewSlot& slot, int sharedPart, EditPoolBlock* shared)
{
  lastFailure = ReplaceFailure::None;
  RecordBlock* block = position.block;
  int32_t entry = position.entry;
  if (lineCount < 1 || block == nullptr || entry < 0 || entry >= block->count || partCount < 0 ||
      (parts == nullptr && partCount > 0))
    return fail(ReplaceFailure::BadArguments);

  // What the replacement needs is counted first, without copying anything.
  const SourceRecord old = block->entries()[entry];
  int64_t total = 0;
  int64_t sharedStart = -1;  // where the shared part starts in the whole text
  for (int k = 0; k < partCount; ++k) {
    if (k == sharedPart && shared != nullptr)
      sharedStart = total;
    total += static_cast<int64_t>(parts[k].size());
  }
  const int64_t sharedEnd = sharedStart >= 0 ? sharedStart + static_cast<int64_t>(parts[sharedPart].size()) : -1;
  const auto inShared = [&](const Piece& piece) {
    return piece.start >= sharedStart && piece.start < sharedEnd && piece.start + piece.length <= sharedEnd;
  };
  int64_t counted = 0;
  int64_t outsideShared = 0;
  cutPieces(parts, partCount, breaks, lineCount, old.lineEnd(), [&](const Piece& piece) {
    ++counted;
    outsideShared += inShared(piece) ? 0 : 1;
  });
  const int64_t mostRecords = recordLimit >= 0 ? recordLimit : MostRecords;
  if (counted - 1 > mostRecords - slot.recordCount)
    return fail(ReplaceFailure::TooManyRecords);
  const auto n = static_cast<int32_t>(counted);
  const int32_t extra = n - 1;
  const bool packed = n > (packedAbove >= 0 ? packedAbove : MostPoolLines);
  // The records point into the shared text where it is; the few cut across its ends get lines.
  const bool share = packed && sharedStart >= 0 && shared->capacity == 0 && shared->reserved == 1 &&
                     shared->next == nullptr;
  const bool reuseLine = !packed && old.text() != nullptr && (old.recordFlags() & RecordInEditPool) != 0;

  // Room in the index: the block itself, the block split in halves, or, for more records than
  // half a block takes, the rest of the block, the empty blocks after it (a deletion of many
  // records leaves them) and a new block for what is left. The records that followed the
  // replaced one in its block come after the new ones.
  const int32_t following = block->count - entry - 1;
  int32_t newCapacity = 0;
  bool split = false;
  bool spread = false;
  std::vector<RecordBlock*> emptied;
  if (extra > 0 && block->capacity - block->count < extra) {
    if (n <= block->capacity / 2) {
      split = true;
      newCapacity = block->capacity;
    } else {
      spread = true;
      const int64_t needed = int64_t{extra} + following;
      int64_t room = block->capacity - entry - 1;
      for (RecordBlock* b = block->next; b != nullptr && b->count == 0 && room < needed; b = b->next) {
        emptied.push_back(b);
        room += b->capacity;
      }
      // Some room beyond, so that the next Enter does not split a block of millions.
      const int64_t left = needed - room;
      if (left > 0)
        newCapacity = static_cast<int32_t>(std::min<int64_t>(left + left / 16 + 1024, INT32_MAX));
    }
  }

  ViewSlot& owner = poolOwnerOf(slot);
  const int32_t linesNeeded = share ? static_cast<int32_t>(outsideShared) : packed ? 0 : n - (reuseLine ? 1 : 0);
  EditPoolBlock* pool = nullptr;
  int32_t poolBlocksNeeded = 0;
  if (linesNeeded > 0) {
    for (EditPoolBlock* p = owner.editPool; p != nullptr; p = p->next) {
      if (p->capacity - p->used >= linesNeeded) {
        pool = p;
        break;
      }
    }
    if (pool == nullptr)
      poolBlocksNeeded = (linesNeeded + EditPoolLines - 1) / EditPoolLines;
  }
  const int64_t bytesNeeded = (newCapacity > 0 ? static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{newCapacity} * static_cast<int64_t>(sizeof(SourceRecord)) : 0) +
                              (packed && !share ? static_cast<int64_t>(PackedHeader) + total : 0) +
                              int64_t{poolBlocksNeeded} * static_cast<int64_t>(sizeof(EditPoolBlock));
  if (!memoryAllows(bytesNeeded))
    return fail(ReplaceFailure::NoMemory);

  // Everything that can fail is had before the index is touched. What the standard library
  // allocates throws std::bad_alloc when memory runs out, so it comes first, while nothing of our
  // own is held yet: the record classes' room for the new records, the runs of a spread and the
  // copy of a few pool lines' text.
  reserveRecordClasses(slot, extra);
  Stretches after;
  if (spread)
    after.reserve(emptied.size() + 2);
  std::string joined;
  if (!share && !packed)
    joined.reserve(static_cast<size_t>(total));
  RecordBlock* newBlock = nullptr;
  if (newCapacity > 0) {
    newBlock = allocateRecordBlock(newCapacity);
    if (newBlock == nullptr)
      return fail(ReplaceFailure::NoMemory);
  }
  EditPoolBlock* appended = nullptr;
  EditPoolBlock** link = &appended;
  for (int32_t i = 0; i < poolBlocksNeeded; ++i) {
    *link = allocatePoolBlock();
    if (*link == nullptr) {
      EditPoolBlock::freeChain(appended);
      std::free(newBlock);
      return fail(ReplaceFailure::NoMemory);
    }
    link = &(*link)->next;
  }
  if (packed && !share) {
    *link = allocatePackedBlock(total);
    if (*link == nullptr) {
      EditPoolBlock::freeChain(appended);
      std::free(newBlock);
      return fail(ReplaceFailure::NoMemory);
    }
  }

  // The text the records are cut from: the shared text where it is, the packed block, or, for a
  // few pool lines, a copy, since the new text may be the old pool line that the first record
  // overwrites.
  const char* base = nullptr;
  if (share) {
    *link = shared;
    ++shared->reserved;
  } else if (packed) {
    char* out = sharedTextOf(*link);
    for (int k = 0; k < partCount; ++k) {
      if (!parts[k].empty())
        std::memcpy(out, parts[k].data(), parts[k].size());
      out += parts[k].size();
    }
    base = sharedTextOf(*link);
  } else {
    for (int k = 0; k < partCount; ++k)
      joined.append(parts[k]);
    base = joined.data();
  }
  if (appended != nullptr) {
    EditPoolBlock** end = &owner.editPool;
    while (*end != nullptr)
      end = &(*end)->next;
    *end = appended;
    if (poolBlocksNeeded > 0)
      pool = appended;
  }

  const int64_t firstIndex = recordIndexOf(slot.firstBlock, block, entry);
  // The record is kept for undo while its text is still whole: its pool line may be rewritten below.
  noteRecordsReplacing(slot, static_cast<int32_t>(firstIndex), 1, n);

  // Where the records after the first go: right after it in `block`, or from the start of
  // `newBlock` when it takes them all.
  RecordBlock* rest = block;
  int32_t restEntry = entry + 1;
  if (split) {
    // The upper half of the block moves to a new block right after it.
    const int32_t half = block->capacity / 2;
    const int32_t moved = block->count - half;
    std::memcpy(static_cast<void*>(newBlock->entries()), block->entries() + half,
                static_cast<size_t>(moved) * sizeof(SourceRecord));
    std::memset(static_cast<void*>(block->entries() + half), 0, static_cast<size_t>(moved) * sizeof(SourceRecord));
    newBlock->count = moved;
    block->count = half;
    newBlock->next = block->next;
    block->next = newBlock;
    if (entry >= half) {
      block = newBlock;
      entry -= half;
    }
    rest = block;
    restEntry = entry + 1;
  } else if (extra > 0 && block->hasGaps) {
    CompactBlock(*block);
  }

  SourceRecord* entries = block->entries();
  if (spread) {
    int64_t left = int64_t{extra} + following;
    const auto take = [&](RecordBlock* b, int32_t first) {
      const auto length = static_cast<int32_t>(std::min<int64_t>(left, b->capacity - first));
      after.add(b, first, length);
      b->count = first + length;
      left -= length;
    };
    const int32_t count = block->count;
    take(block, entry + 1);
    for (RecordBlock* b : emptied)
      take(b, 0);
    if (newBlock != nullptr) {
      RecordBlock* last = emptied.empty() ? block : emptied.back();
      newBlock->next = last->next;
      last->next = newBlock;
      take(newBlock, 0);
    }
    // From the last down: those that stay in the block only move up it.
    for (int32_t j = count - entry - 2; j >= 0; --j)
      after.at(int64_t{extra} + j) = entries[entry + 1 + j];
  } else if (extra > 0) {
    std::memmove(static_cast<void*>(entries + entry + 1 + extra), entries + entry + 1,
                 static_cast<size_t>(block->count - entry - 1) * sizeof(SourceRecord));
    block->count += extra;
  }

  int32_t poolLine = pool != nullptr ? pool->used : 0;
  int32_t i = 0;
  cutPieces(parts, partCount, breaks, lineCount, old.lineEnd(), [&](const Piece& piece) {
    SourceRecord& record = i == 0 ? entries[entry] : spread ? after.at(i - 1) : rest->entries()[restEntry + i - 1];
    if (share && inShared(piece)) {
      record = SourceRecord(parts[sharedPart].data() + (piece.start - sharedStart), piece.length, 0, piece.lineEnd);
    } else if (packed && !share) {
      record = SourceRecord(base + piece.start, piece.length, 0, piece.lineEnd);
    } else {
      char* line;
      if (i == 0 && reuseLine) {
        line = const_cast<char*>(old.text());
      } else {
        if (poolLine >= pool->capacity) {
          pool->used = pool->capacity;
          pool = pool->next;
          poolLine = 0;
        }
        line = pool->lines[poolLine++];
      }
      if (share)
        copyFromParts(parts, partCount, piece.start, piece.length, line);
      else if (piece.length > 0)
        std::memmove(line, base + piece.start, static_cast<size_t>(piece.length));
      line[piece.length] = '\r';
      line[piece.length + 1] = '\n';
      record = SourceRecord(line, piece.length, RecordInEditPool, piece.lineEnd);
    }
    ++i;
  });
  if (pool != nullptr)
    pool->used = poolLine;

  // Views that share the document share its count.
  for (ViewSlot& other : ViewSlots)
    if (&other != &slot && other.inUse() && other.firstBlock == slot.firstBlock && slot.firstBlock != nullptr)
      other.recordCount += extra;
  slot.recordCount += extra;
  noteRecordIndexChanged();
  recordsChanged(slot, static_cast<int32_t>(firstIndex), 1, n);
  DiscardStructureList(slot);
  return true;
}
