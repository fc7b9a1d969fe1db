#include "document/record_index.h"

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <iterator>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

RecordBlock* RecordBlock::allocate(int32_t capacity)
{
  if (capacity < 0)
    return nullptr;
  auto* block = static_cast<RecordBlock*>(
      std::calloc(1, sizeof(RecordBlock) + static_cast<size_t>(capacity) * sizeof(SourceRecord)));
  if (block != nullptr)
    block->capacity = capacity;
  return block;
}

void RecordBlock::freeChain(RecordBlock* first)
{
  if (first != nullptr)
    noteRecordIndexChanged();
  while (first != nullptr) {
    RecordBlock* next = first->next;
    std::free(first);
    first = next;
  }
}

EditPoolBlock* EditPoolBlock::allocate()
{
  auto* block = static_cast<EditPoolBlock*>(std::calloc(1, sizeof(EditPoolBlock)));
  if (block != nullptr)
    block->capacity = EditPoolLines;
  return block;
}

void EditPoolBlock::freeChain(EditPoolBlock* first)
{
  while (first != nullptr) {
    EditPoolBlock* next = first->next;
    // A block of shared text (no lines) that the backout store holds too is freed by the last
    // of its holders.
    if (first->capacity == 0 && first->reserved > 1) {
      --first->reserved;
      first->next = nullptr;
    } else {
      std::free(first);
    }
    first = next;
  }
}

namespace {

// Distance from `p` to the first CR or LF among the next `n` bytes, or `n` when there is none.
// Most lines are short, so the vector loop only pays off because it handles 16 bytes a step.
inline size_t findLineEnd(const char* p, size_t n)
{
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  for (; i + 16 <= n; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    const int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
    if (mask != 0)
      return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < n; ++i)
    if (p[i] == '\r' || p[i] == '\n')
      return i;
  return n;
}

} // namespace

namespace {

// The records that fit in `block` below `capacity` from `pos` on and start before `startLimit`,
// seeing only the bytes before `end`; returns where the next record starts. Every field of an
// entry is written, so a block need not be zero-filled first.
inline int64_t splitRange(const char* buffer, RecordBlock* block, int32_t capacity, int64_t pos,
                          int64_t startLimit, int64_t end, LineEndCounts* counts)
{
  SourceRecord* entries = block->entries();
  int32_t count = block->count;
  int64_t ends[EndNone + 1] = {};
  while (pos < startLimit && count < capacity) {
    const int64_t remaining = end - pos;
    // A line end right after 256 bytes still ends this record, so a line of exactly 256 bytes
    // does not leave an empty record behind it.
    const size_t window = static_cast<size_t>(remaining < MaxRecordLength + 1 ? remaining : MaxRecordLength + 1);
    const size_t k = findLineEnd(buffer + pos, window);
    const char* text = buffer + pos;
    int32_t length;
    uint8_t lineEnd;
    if (k < window) {
      length = static_cast<int32_t>(k);
      pos += static_cast<int64_t>(k) + 1;
      if (buffer[pos - 1] == '\r') {
        lineEnd = EndCr;
        if (pos < end && buffer[pos] == '\n') {
          ++pos;
          lineEnd = EndCrLf;
        }
      } else {
        lineEnd = EndLf;
      }
    } else {
      // No line end: a long line is cut at 256 bytes, the last line of the file keeps the rest.
      length = static_cast<int32_t>(remaining < MaxRecordLength ? remaining : MaxRecordLength);
      lineEnd = remaining > MaxRecordLength ? EndCut : EndNone;
      pos += length;
    }
    entries[count++] = SourceRecord(text, length, 0, lineEnd);
    ++ends[lineEnd];
  }
  block->count = count;
  if (counts != nullptr)
    for (int i = 0; i <= EndNone; ++i)
      counts->of[i] += ends[i];
  return pos;
}

} // namespace

int64_t SplitIntoRecords(const char* buffer, RecordBlock* block, int32_t capacity, int64_t offset,
                         int64_t fileSize)
{
  const int64_t pos = splitRange(buffer, block, capacity, offset, fileSize, fileSize, nullptr);
  return pos < fileSize ? fileSize - pos : 0;
}

int64_t splitRecordsBefore(const char* buffer, RecordBlock* block, int64_t offset, int64_t startLimit,
                           int64_t end, LineEndCounts* counts)
{
  return splitRange(buffer, block, block->capacity, offset, startLimit < end ? startLimit : end, end, counts);
}

int64_t distanceToLineEnd(const char* p, int64_t n)
{
  return n <= 0 ? 0 : static_cast<int64_t>(findLineEnd(p, static_cast<size_t>(n)));
}

RecordEnd mostCommonLineEnd(const RecordBlock* firstBlock)
{
  LineEndCounts counts;
  for (const RecordBlock* block = firstBlock; block != nullptr; block = block->next) {
    const SourceRecord* entries = block->entries();
    for (int32_t i = 0; i < block->count; ++i)
      if (entries[i].text() != nullptr && entries[i].lineEnd() <= EndNone)
        ++counts.of[entries[i].lineEnd()];
  }
  return mostCommonLineEnd(counts);
}

RecordEnd mostCommonLineEnd(const LineEndCounts& counts)
{
  const int64_t* n = counts.of;
  if (n[EndCrLf] + n[EndCr] + n[EndLf] == 0)
    return EndUsual;
  if (n[EndLf] > n[EndCrLf] && n[EndLf] >= n[EndCr])
    return EndLf;
  if (n[EndCr] > n[EndCrLf] && n[EndCr] > n[EndLf])
    return EndCr;
  return EndCrLf;
}

int32_t recordBlockCapacity(int64_t bytesRemaining)
{
  const int64_t capacity = bytesRemaining / 40 + 1024;
  return capacity > INT32_MAX / 2 ? INT32_MAX / 2 : static_cast<int32_t>(capacity);
}

bool buildRecordIndex(const char* buffer, int64_t fileSize, RecordBlock** firstBlock, int32_t* recordCount)
{
  *firstBlock = nullptr;
  *recordCount = 0;
  noteRecordIndexChanged();
  RecordBlock** link = firstBlock;
  int64_t remaining = fileSize;
  int64_t total = 0;
  while (remaining > 0) {
    const int32_t capacity = recordBlockCapacity(remaining);
    RecordBlock* block = RecordBlock::allocate(capacity);
    if (block == nullptr) {
      RecordBlock::freeChain(*firstBlock);
      *firstBlock = nullptr;
      return false;
    }
    *link = block;
    link = &block->next;
    remaining = SplitIntoRecords(buffer, block, capacity, fileSize - remaining, fileSize);
    total += block->count;
  }
  *recordCount = static_cast<int32_t>(total);
  return true;
}

namespace {

// Chains up to this many blocks are walked; longer ones are searched through a table.
constexpr int WalkedBlocks = 8;

uint64_t indexGeneration = 1;

struct BlockTable {
  const RecordBlock* first = nullptr;
  uint64_t generation = 0;
  std::vector<RecordBlock*> blocks;
  std::vector<int64_t> starts;   // record index of each block's first entry
  std::vector<int32_t> counts;   // each block's count when the table was made
  // The blocks in address order with their place in `blocks`, for finding a block's start; made
  // when first asked for, since most tables only ever locate records.
  std::vector<std::pair<const RecordBlock*, size_t>> byAddress;
};

// A few documents are edited at a time.
BlockTable tables[4];
int nextTable = 0;

BlockTable& tableOf(RecordBlock* firstBlock)
{
  for (BlockTable& table : tables)
    if (table.first == firstBlock && table.generation == indexGeneration)
      return table;
  BlockTable* table = nullptr;
  for (BlockTable& candidate : tables)
    if (candidate.first == firstBlock)
      table = &candidate;
  if (table == nullptr) {
    table = &tables[nextTable];
    nextTable = (nextTable + 1) % static_cast<int>(std::size(tables));
  }
  table->first = firstBlock;
  table->generation = indexGeneration;
  table->blocks.clear();
  table->starts.clear();
  table->counts.clear();
  table->byAddress.clear();
  int64_t start = 0;
  for (RecordBlock* block = firstBlock; block != nullptr; block = block->next) {
    table->blocks.push_back(block);
    table->starts.push_back(start);
    table->counts.push_back(block->count);
    start += block->count;
  }
  return *table;
}

std::optional<RecordPosition> searchTable(BlockTable& table, int64_t recordIndex, bool* stale)
{
  *stale = false;
  const auto above = std::upper_bound(table.starts.begin(), table.starts.end(), recordIndex);
  if (above == table.starts.begin())
    return std::nullopt;
  size_t k = static_cast<size_t>(above - table.starts.begin()) - 1;
  // Empty blocks share their start with the next one; the record is in the last of them.
  RecordBlock* block = table.blocks[k];
  if (block->count != table.counts[k]) {
    *stale = true;
    return std::nullopt;
  }
  const int64_t entry = recordIndex - table.starts[k];
  if (entry >= block->count)
    return std::nullopt;
  return RecordPosition{block, static_cast<int32_t>(entry)};
}

// The place of `block` in the table's chain, or nothing when it is not in it.
std::optional<size_t> placeOf(BlockTable& table, const RecordBlock* block)
{
  const std::less<const RecordBlock*> before;
  if (table.byAddress.empty()) {
    table.byAddress.reserve(table.blocks.size());
    for (size_t k = 0; k < table.blocks.size(); ++k)
      table.byAddress.emplace_back(table.blocks[k], k);
    std::sort(table.byAddress.begin(), table.byAddress.end(),
              [&](const auto& a, const auto& b) { return before(a.first, b.first); });
  }
  const auto at = std::lower_bound(table.byAddress.begin(), table.byAddress.end(), block,
                                   [&](const auto& entry, const RecordBlock* b) { return before(entry.first, b); });
  if (at == table.byAddress.end() || at->first != block)
    return std::nullopt;
  return at->second;
}

} // namespace

void noteRecordIndexChanged()
{
  ++indexGeneration;
}

std::optional<RecordPosition> LocateRecord(RecordBlock* firstBlock, int64_t recordIndex)
{
  if (recordIndex < 0)
    return std::nullopt;
  const int64_t wanted = recordIndex;
  RecordBlock* block = firstBlock;
  for (int walked = 0; block != nullptr && walked < WalkedBlocks; block = block->next, ++walked) {
    if (recordIndex < block->count)
      return RecordPosition{block, static_cast<int32_t>(recordIndex)};
    recordIndex -= block->count;
  }
  if (block == nullptr)
    return std::nullopt;
  // A long chain: the table covers it from its first block.
  bool stale = false;
  std::optional<RecordPosition> found = searchTable(tableOf(firstBlock), wanted, &stale);
  if (stale) {
    // Counts changed without a word: work the table out again.
    noteRecordIndexChanged();
    found = searchTable(tableOf(firstBlock), wanted, &stale);
  }
  return found;
}

int64_t recordIndexOf(const RecordBlock* firstBlock, const RecordBlock* block, int32_t entry)
{
  int64_t start = 0;
  int walked = 0;
  const RecordBlock* b = firstBlock;
  for (; b != nullptr && walked < WalkedBlocks; b = b->next, ++walked) {
    if (b == block)
      return start + entry;
    start += b->count;
  }
  if (b == nullptr)
    return -1;
  BlockTable& table = tableOf(const_cast<RecordBlock*>(firstBlock));
  if (const std::optional<size_t> k = placeOf(table, block))
    return table.starts[*k] + entry;
  return -1;
}
