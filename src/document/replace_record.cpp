#include "document/replace_record.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "document/record_classes.h"

namespace {

ReplaceFailure lastFailure = ReplaceFailure::None;
int allocationsBeforeFailure = -1;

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

bool fail(ReplaceFailure why)
{
  lastFailure = why;
  return false;
}

// One record to be made: a stretch of the new text of at most 256 bytes.
struct Piece {
  const char* text;
  int32_t length;
  uint8_t lineEnd;
};

// Cuts `text` into its lines and each line into records of at most 256 bytes. A piece that a
// long line goes on from is marked EndCut, so that saving writes the line back whole; the last
// piece takes `lastEnd`.
std::vector<Piece> cutIntoPieces(int lineCount, const char* text, int64_t length, uint8_t lastEnd)
{
  std::vector<Piece> pieces;
  int64_t pos = 0;
  int lines = 0;
  while (lines < lineCount || pos < length) {
    int64_t end = pos;
    while (end < length && text[end] != '\r' && text[end] != '\n')
      ++end;
    int64_t start = pos;
    do {
      const int64_t rest = end - start;
      const int32_t take = static_cast<int32_t>(rest < MaxRecordLength ? rest : MaxRecordLength);
      pieces.push_back(Piece{text + start, take, start + take < end ? uint8_t{EndCut} : uint8_t{EndUsual}});
      start += take;
    } while (start < end);
    ++lines;
    if (end >= length) {
      pos = length;
      // Lines the count asks for beyond the text are empty records.
      while (lines < lineCount) {
        pieces.push_back(Piece{text + length, 0, EndUsual});
        ++lines;
      }
      break;
    }
    pos = end + 1;
    if (text[end] == '\r' && pos < length && text[pos] == '\n')
      ++pos;
    if (pos >= length && lines >= lineCount)
      break;
  }
  if (!pieces.empty() && lastEnd == EndCut)
    pieces.back().lineEnd = EndCut;
  return pieces;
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

} // namespace

ReplaceFailure lastReplaceFailure()
{
  return lastFailure;
}

void failReplaceAllocation(int succeeding)
{
  allocationsBeforeFailure = succeeding;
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
  lastFailure = ReplaceFailure::None;
  RecordBlock* block = position.block;
  int32_t entry = position.entry;
  if (lineCount < 1 || block == nullptr || entry < 0 || entry >= block->count || length < 0 ||
      (text == nullptr && length > 0))
    return fail(ReplaceFailure::BadArguments);

  const SourceRecord old = block->entries()[entry];
  // The new text may be the old pool line itself, which the first record overwrites.
  std::vector<char> copy;
  if (old.text != nullptr && text != nullptr && text < old.text + EditPoolLineSize && old.text < text + length) {
    copy.assign(text, text + length);
    text = copy.data();
  }
  const std::vector<Piece> pieces = cutIntoPieces(lineCount, text, length, old.lineEnd);
  const int32_t n = static_cast<int32_t>(pieces.size());
  const int32_t extra = n - 1;
  const bool reuseLine = old.text != nullptr && (old.recordFlags & RecordInEditPool) != 0;

  // Everything that can fail is had before the index is touched.
  RecordBlock* splitBlock = nullptr;
  if (extra > 0 && block->capacity - block->count < extra) {
    if (n > block->capacity / 2)
      return fail(ReplaceFailure::BlockTooSmall);
    splitBlock = allocateRecordBlock(block->capacity);
    if (splitBlock == nullptr)
      return fail(ReplaceFailure::NoMemory);
  }

  ViewSlot& owner = poolOwnerOf(slot);
  const int32_t linesNeeded = n - (reuseLine ? 1 : 0);
  EditPoolBlock* pool = nullptr;
  EditPoolBlock* appended = nullptr;
  if (linesNeeded > 0) {
    for (EditPoolBlock* p = owner.editPool; p != nullptr; p = p->next) {
      if (p->capacity - p->used >= linesNeeded) {
        pool = p;
        break;
      }
    }
    if (pool == nullptr) {
      EditPoolBlock** link = &appended;
      for (int32_t i = 0; i < (linesNeeded + EditPoolLines - 1) / EditPoolLines; ++i) {
        *link = allocatePoolBlock();
        if (*link == nullptr) {
          EditPoolBlock::freeChain(appended);
          std::free(splitBlock);
          return fail(ReplaceFailure::NoMemory);
        }
        link = &(*link)->next;
      }
      EditPoolBlock** end = &owner.editPool;
      while (*end != nullptr)
        end = &(*end)->next;
      *end = appended;
      pool = appended;
    }
  }

  const int64_t firstIndex = recordIndexOf(slot.firstBlock, block, entry);

  if (splitBlock != nullptr) {
    // The upper half of the block moves to a new block right after it.
    const int32_t half = block->capacity / 2;
    const int32_t moved = block->count - half;
    std::memcpy(static_cast<void*>(splitBlock->entries()), block->entries() + half,
                static_cast<size_t>(moved) * sizeof(SourceRecord));
    std::memset(static_cast<void*>(block->entries() + half), 0, static_cast<size_t>(moved) * sizeof(SourceRecord));
    splitBlock->count = moved;
    block->count = half;
    splitBlock->next = block->next;
    block->next = splitBlock;
    if (entry >= half) {
      block = splitBlock;
      entry -= half;
    }
  } else if (extra > 0 && block->hasGaps) {
    CompactBlock(*block);
  }

  SourceRecord* entries = block->entries();
  if (extra > 0) {
    std::memmove(static_cast<void*>(entries + entry + 1 + extra), entries + entry + 1,
                 static_cast<size_t>(block->count - entry - 1) * sizeof(SourceRecord));
  }

  int32_t poolLine = pool != nullptr ? pool->used : 0;
  for (int32_t i = 0; i < n; ++i) {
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
    const Piece& piece = pieces[static_cast<size_t>(i)];
    if (piece.length > 0)
      std::memmove(line, piece.text, static_cast<size_t>(piece.length));
    line[piece.length] = '\r';
    line[piece.length + 1] = '\n';
    SourceRecord& record = entries[entry + i];
    record.text = line;
    record.length = piece.length;
    record.recordFlags = RecordInEditPool;
    record.lineEnd = piece.lineEnd;
    record.reserved[0] = record.reserved[1] = 0;
  }
  if (pool != nullptr)
    pool->used = poolLine;

  block->count += extra;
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
