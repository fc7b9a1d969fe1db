#include "document/replace_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "document/memory_budget.h"
#include "document/record_classes.h"

namespace {

ReplaceFailure lastFailure = ReplaceFailure::None;
int allocationsBeforeFailure = -1;
int64_t recordLimit = -1;
int64_t memoryLimit = -1;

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

// A piece of the edit pool that holds text packed rather than in lines: a pool block header
// whose capacity of 0 lines keeps line searches off it, then the bytes. It is freed with the
// rest of the chain.
constexpr size_t PackedHeader = offsetof(EditPoolBlock, lines);

EditPoolBlock* allocatePackedBlock(int64_t bytes)
{
  if (allocationFails())
    return nullptr;
  const size_t size = std::max(sizeof(EditPoolBlock), PackedHeader + static_cast<size_t>(bytes));
  auto* block = static_cast<EditPoolBlock*>(std::malloc(size));
  if (block != nullptr) {
    block->next = nullptr;
    block->capacity = 0;
    block->used = 0;
    block->reserved = 0;
  }
  return block;
}

char* packedText(EditPoolBlock* block)
{
  return reinterpret_cast<char*>(block) + PackedHeader;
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
// EndCut, so that saving writes the line back whole; the last piece takes `lastEnd` when that is
// EndCut. Lines may run from one part into the next.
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
    if (lastEnd == EndCut)
      held.lineEnd = EndCut;
    emit(held);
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

ReplaceFailure lastReplaceFailure()
{
  return lastFailure;
}

void failReplaceAllocation(int succeeding)
{
  allocationsBeforeFailure = succeeding;
}

void setReplaceLimits(int64_t mostRecords, int64_t memoryAvailable)
{
  recordLimit = mostRecords;
  memoryLimit = memoryAvailable;
}

void CompactBlock(RecordBlock& block)
{
  SourceRecord* entries = block.entries();
  int32_t to = 0;
  for (int32_t from = 0; from < block.capacity; ++from) {
    if (entries[from].text == nullptr)
      continue;
    if (from != to) {
      entries[to] = entries[from];
      entries[from].text = nullptr;
    }
    ++to;
  }
  block.hasGaps = 0;
  noteRecordIndexChanged();
}

bool ReplaceRecord(int lineCount, RecordPosition position, const char* text, int64_t length, ViewSlot& slot)
{
  if (length < 0 || (text == nullptr && length > 0))
    return fail(ReplaceFailure::BadArguments);
  const std::string_view whole(text != nullptr ? text : "", static_cast<size_t>(length));
  return ReplaceRecordParts(lineCount, position, &whole, 1, LineBreaks::Any, slot);
}

bool ReplaceRecordParts(int lineCount, RecordPosition position, const std::string_view* parts, int partCount,
                        LineBreaks breaks, ViewSlot& slot)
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
  for (int k = 0; k < partCount; ++k)
    total += static_cast<int64_t>(parts[k].size());
  int64_t counted = 0;
  cutPieces(parts, partCount, breaks, lineCount, old.lineEnd, [&](const Piece&) { ++counted; });
  const int64_t mostRecords = recordLimit >= 0 ? recordLimit : MostRecords;
  if (counted - 1 > mostRecords - slot.recordCount)
    return fail(ReplaceFailure::TooManyRecords);
  const auto n = static_cast<int32_t>(counted);
  const int32_t extra = n - 1;
  const bool packed = n > MostPoolLines;
  const bool reuseLine = !packed && old.text != nullptr && (old.recordFlags & RecordInEditPool) != 0;

  // Room in the index: the block itself, the block split in halves, or, for more records than
  // half a block takes, a block of their own after the record, which the records that followed
  // it in its block move to as well.
  const int32_t following = block->count - entry - 1;
  int32_t newCapacity = 0;
  bool split = false;
  if (extra > 0 && block->capacity - block->count < extra) {
    if (n <= block->capacity / 2) {
      split = true;
      newCapacity = block->capacity;
    } else {
      // Some room beyond, so that the next Enter does not split a block of millions.
      const int64_t needed = int64_t{extra} + following;
      newCapacity = static_cast<int32_t>(std::min<int64_t>(needed + needed / 16 + 1024, INT32_MAX));
    }
  }

  ViewSlot& owner = poolOwnerOf(slot);
  const int32_t linesNeeded = packed ? 0 : n - (reuseLine ? 1 : 0);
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
  const int64_t bytesNeeded = (newCapacity > 0 ? static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{newCapacity} * 16 : 0) +
                              (packed ? static_cast<int64_t>(PackedHeader) + total : 0) +
                              int64_t{poolBlocksNeeded} * static_cast<int64_t>(sizeof(EditPoolBlock));
  if (!memoryAllows(bytesNeeded))
    return fail(ReplaceFailure::NoMemory);

  // Everything that can fail is had before the index is touched.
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
  if (packed) {
    *link = allocatePackedBlock(total);
    if (*link == nullptr) {
      EditPoolBlock::freeChain(appended);
      std::free(newBlock);
      return fail(ReplaceFailure::NoMemory);
    }
  }

  // The text the records are cut from: in the packed block itself, or, for a few pool lines, a
  // copy, since the new text may be the old pool line that the first record overwrites.
  std::string joined;
  const char* base;
  if (packed) {
    char* out = packedText(*link);
    for (int k = 0; k < partCount; ++k) {
      if (!parts[k].empty())
        std::memcpy(out, parts[k].data(), parts[k].size());
      out += parts[k].size();
    }
    base = packedText(*link);
  } else {
    joined.reserve(static_cast<size_t>(total));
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
  if (newBlock != nullptr && !split) {
    std::memcpy(static_cast<void*>(newBlock->entries() + extra), entries + entry + 1,
                static_cast<size_t>(following) * sizeof(SourceRecord));
    std::memset(static_cast<void*>(entries + entry + 1), 0, static_cast<size_t>(following) * sizeof(SourceRecord));
    newBlock->count = extra + following;
    block->count = entry + 1;
    newBlock->next = block->next;
    block->next = newBlock;
    rest = newBlock;
    restEntry = 0;
  } else if (extra > 0) {
    std::memmove(static_cast<void*>(entries + entry + 1 + extra), entries + entry + 1,
                 static_cast<size_t>(block->count - entry - 1) * sizeof(SourceRecord));
    block->count += extra;
  }

  int32_t poolLine = pool != nullptr ? pool->used : 0;
  int32_t i = 0;
  cutPieces(parts, partCount, breaks, lineCount, old.lineEnd, [&](const Piece& piece) {
    SourceRecord& record = i == 0 ? entries[entry] : rest->entries()[restEntry + i - 1];
    if (packed) {
      record.text = base + piece.start;
      record.recordFlags = 0;
    } else {
      char* line;
      if (i == 0 && reuseLine) {
        line = const_cast<char*>(old.text);
      } else {
        if (poolLine >= pool->capacity) {
          pool->used = pool->capacity;
          pool = pool->next;
          poolLine = 0;
        }
        line = pool->lines[poolLine++];
      }
      if (piece.length > 0)
        std::memmove(line, base + piece.start, static_cast<size_t>(piece.length));
      line[piece.length] = '\r';
      line[piece.length + 1] = '\n';
      record.text = line;
      record.recordFlags = RecordInEditPool;
    }
    record.length = piece.length;
    record.lineEnd = piece.lineEnd;
    record.reserved[0] = record.reserved[1] = 0;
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
