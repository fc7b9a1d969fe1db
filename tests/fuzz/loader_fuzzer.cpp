// Random bytes indexed as opening a file indexes them. The records, each followed by the line
// end it keeps, must give the bytes back in order, every record must obey the cutting rules,
// and an index built in many small blocks must hold the very same records and find each of
// them by its number (past eight blocks through the table of block starts). The bytes are also
// read and indexed in parts of a few bytes on several threads, so that line ends, CR LF pairs
// and long lines fall across parts and pieces; sometimes the file shrinks while it is read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "document/record_index.h"
#include "document/record_loader.h"
#include "settings/utf8_scan.h"
#include "fuzz_document.h"
#include "../utf8_reference.h"

namespace {

const char* endingOf(uint8_t lineEnd, size_t& length)
{
  switch (lineEnd) {
  case EndCrLf:
    length = 2;
    return "\r\n";
  case EndCr:
    length = 1;
    return "\r";
  case EndLf:
    length = 1;
    return "\n";
  case EndCut:
  case EndNone:
    length = 0;
    return "";
  }
  std::abort();
}

std::vector<SourceRecord> recordsOf(const RecordBlock* first)
{
  std::vector<SourceRecord> records;
  for (const RecordBlock* block = first; block != nullptr; block = block->next) {
    FUZZ_CHECK(block->count >= 0 && block->count <= block->capacity);
    records.insert(records.end(), block->entries(), block->entries() + block->count);
  }
  return records;
}

// Every record in turn: its text where the file has it, its line end after it, nothing left over.
void checkRecords(const std::vector<SourceRecord>& records, const char* buffer, size_t size)
{
  size_t at = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const SourceRecord& r = records[i];
    const bool last = i + 1 == records.size();
    FUZZ_CHECK(r.text() == buffer + at);
    FUZZ_CHECK(r.length() >= 0 && r.length() <= MaxRecordLength);
    FUZZ_CHECK(r.recordFlags() == 0);
    FUZZ_CHECK(std::memchr(r.text(), '\r', static_cast<size_t>(r.length())) == nullptr);
    FUZZ_CHECK(std::memchr(r.text(), '\n', static_cast<size_t>(r.length())) == nullptr);
    at += static_cast<size_t>(r.length());
    size_t endLength = 0;
    const char* ending = endingOf(r.lineEnd(), endLength);
    FUZZ_CHECK(at + endLength <= size && std::memcmp(buffer + at, ending, endLength) == 0);
    at += endLength;
    // A lone CR is never followed by the LF that would have made it CR LF.
    if (r.lineEnd() == EndCr)
      FUZZ_CHECK(at == size || buffer[at] != '\n');
    // A line end right after 256 bytes ends the record: no empty record follows a cut.
    if (r.lineEnd() == EndCut)
      FUZZ_CHECK(r.length() == MaxRecordLength && !last && buffer[at] != '\r' && buffer[at] != '\n');
    if (r.lineEnd() == EndNone)
      FUZZ_CHECK(last && r.length() > 0);
  }
  FUZZ_CHECK(at == size);
  FUZZ_CHECK((size == 0) == records.empty());
}

// The same bytes read in parts of a few bytes and indexed on threads: the very records of
// `records` (the index of the first `readable` bytes), in blocks with no room to spare.
void checkLoadedInParts(const char* bytes, int64_t size, int64_t readable, uint8_t shape,
                        const std::vector<SourceRecord>& records)
{
  // One shape in four reads parts and pieces of sixteen bytes or more, as the UTF-8 scan checks
  // whole blocks of sixteen.
  const bool wide = shape % 4 == 0;
  // The UTF-8 scan's blocks of 32 bytes where the processor has them, or of 16.
  Utf8Scan::allowWideBlocks((shape & 0x20) == 0);
  const LoadPlan plan{wide ? 16 + (shape * 7) % 240 : 1 + (shape * 7) % 61, wide ? 16 + shape % 50 : 1 + shape % 13,
                      1 + shape % 3};
  const PieceReader read = [&](char* into, int64_t offset, int64_t length) -> int64_t {
    const int64_t n = std::max<int64_t>(0, std::min(length, readable - offset));
    std::memcpy(into, bytes + offset, static_cast<size_t>(n));
    return n;
  };
  LoadedRecords loaded;
  FUZZ_CHECK(loadRecords(size, read, plan, INT64_MAX, &loaded) == LoadResult::Loaded);
  FUZZ_CHECK(loaded.size == readable);
  FUZZ_CHECK(readable == 0 || std::memcmp(loaded.buffer, bytes, static_cast<size_t>(readable)) == 0);
  // Nothing read (an empty file, or one emptied while it was read) is one empty record with no
  // line end, to type into, as an opened empty file is.
  if (readable == 0) {
    FUZZ_CHECK(loaded.recordCount == 1 && loaded.firstBlock != nullptr && loaded.firstBlock->count == 1 &&
               loaded.firstBlock->next == nullptr);
    FUZZ_CHECK(loaded.firstBlock->entries()[0].length() == 0 && loaded.firstBlock->entries()[0].lineEnd() == EndNone);
    loaded.release();
    return;
  }
  size_t i = 0;
  for (const RecordBlock* block = loaded.firstBlock; block != nullptr; block = block->next) {
    FUZZ_CHECK(block->count > 0 && block->count <= block->capacity && block->capacity <= std::max(block->count, 1024));
    for (int32_t e = block->count; e < block->capacity; ++e)
      FUZZ_CHECK(block->entries()[e].text() == nullptr);
    for (int32_t e = 0; e < block->count; ++e, ++i) {
      const SourceRecord& r = block->entries()[e];
      FUZZ_CHECK(i < records.size());
      FUZZ_CHECK(r.text() - loaded.buffer == records[i].text() - bytes && r.length() == records[i].length() &&
                 r.lineEnd() == records[i].lineEnd() && r.recordFlags() == 0);
    }
  }
  FUZZ_CHECK(i == records.size() && loaded.recordCount == static_cast<int32_t>(i));
  FUZZ_CHECK(loaded.usualLineEnd == mostCommonLineEnd(loaded.firstBlock));
  // Whatever parts and pieces the bytes were read in, they are UTF-8 as a plain check finds.
  FUZZ_CHECK(loaded.utf8 == plainlyUtf8(std::string(bytes, static_cast<size_t>(readable))));
  loaded.release();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  // The first byte sets the capacity of the small blocks and how the file is read in parts; the
  // rest is the file.
  const uint8_t shape = data[0];
  const int32_t smallCapacity = 1 + shape % 16;
  ++data;
  --size;
  auto buffer = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size > 0)
    std::memcpy(buffer.get(), data, size);
  const int64_t fileSize = static_cast<int64_t>(size);

  RecordBlock* whole = nullptr;
  int32_t count = -1;
  FUZZ_CHECK(buildRecordIndex(buffer.get(), fileSize, &whole, &count));
  const std::vector<SourceRecord> records = recordsOf(whole);
  FUZZ_CHECK(count == static_cast<int32_t>(records.size()));
  checkRecords(records, buffer.get(), size);

  // The same bytes split into a chain of small blocks, as later blocks of a large file are.
  RecordBlock* first = nullptr;
  RecordBlock** link = &first;
  int64_t remaining = fileSize;
  while (remaining > 0) {
    RecordBlock* block = RecordBlock::allocate(smallCapacity);
    FUZZ_CHECK(block != nullptr);
    *link = block;
    link = &block->next;
    const int64_t left = SplitIntoRecords(buffer.get(), block, smallCapacity, fileSize - remaining, fileSize);
    FUZZ_CHECK(left < remaining);
    FUZZ_CHECK(left == 0 || block->count == smallCapacity);
    remaining = left;
  }
  noteRecordIndexChanged();
  const std::vector<SourceRecord> split = recordsOf(first);
  FUZZ_CHECK(split.size() == records.size());
  for (size_t i = 0; i < records.size(); ++i)
    FUZZ_CHECK(split[i].text() == records[i].text() && split[i].length() == records[i].length() &&
          split[i].lineEnd() == records[i].lineEnd());

  // Every record's place found from its index gives the index back.
  int64_t index = 0;
  for (RecordBlock* block = first; block != nullptr; block = block->next) {
    for (int32_t entry = 0; entry < block->count; ++entry, ++index) {
      const std::optional<RecordPosition> position = LocateRecord(first, index);
      FUZZ_CHECK(position && position->block == block && position->entry == entry);
      FUZZ_CHECK(recordIndexOf(first, block, entry) == index);
    }
  }
  FUZZ_CHECK(!LocateRecord(first, index) && !LocateRecord(first, -1));
  FUZZ_CHECK(!LocateRecord(whole, static_cast<int64_t>(count)));
  if (count > 0)
    FUZZ_CHECK(LocateRecord(whole, count - 1).has_value());

  checkLoadedInParts(buffer.get(), fileSize, fileSize, shape, records);
  // A file that shrank while it was read: its index is that of the bytes that were read.
  if ((shape & 0x80) != 0 && size > 0) {
    const int64_t readable = fileSize * (shape & 0x7f) / 128;
    RecordBlock* prefix = nullptr;
    int32_t prefixCount = 0;
    FUZZ_CHECK(buildRecordIndex(buffer.get(), readable, &prefix, &prefixCount));
    checkLoadedInParts(buffer.get(), fileSize, readable, shape, recordsOf(prefix));
    RecordBlock::freeChain(prefix);
  }

  RecordBlock::freeChain(first);
  RecordBlock::freeChain(whole);
  return 0;
}
