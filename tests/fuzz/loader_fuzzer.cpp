// Random bytes indexed as opening a file indexes them. The records, each followed by the line
// end it keeps, must give the bytes back in order, every record must obey the cutting rules,
// and an index built in many small blocks must hold the very same records and find each of
// them by its number (past eight blocks through the table of block starts).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "document/record_index.h"
#include "fuzz_document.h"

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
    FUZZ_CHECK(r.text == buffer + at);
    FUZZ_CHECK(r.length >= 0 && r.length <= MaxRecordLength);
    FUZZ_CHECK(r.recordFlags == 0);
    FUZZ_CHECK(std::memchr(r.text, '\r', static_cast<size_t>(r.length)) == nullptr);
    FUZZ_CHECK(std::memchr(r.text, '\n', static_cast<size_t>(r.length)) == nullptr);
    at += static_cast<size_t>(r.length);
    size_t endLength = 0;
    const char* ending = endingOf(r.lineEnd, endLength);
    FUZZ_CHECK(at + endLength <= size && std::memcmp(buffer + at, ending, endLength) == 0);
    at += endLength;
    // A lone CR is never followed by the LF that would have made it CR LF.
    if (r.lineEnd == EndCr)
      FUZZ_CHECK(at == size || buffer[at] != '\n');
    // A line end right after 256 bytes ends the record: no empty record follows a cut.
    if (r.lineEnd == EndCut)
      FUZZ_CHECK(r.length == MaxRecordLength && !last && buffer[at] != '\r' && buffer[at] != '\n');
    if (r.lineEnd == EndNone)
      FUZZ_CHECK(last && r.length > 0);
  }
  FUZZ_CHECK(at == size);
  FUZZ_CHECK((size == 0) == records.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0)
    return 0;
  // The first byte sets the capacity of the small blocks; the rest is the file.
  const int32_t smallCapacity = 1 + data[0] % 16;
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
    FUZZ_CHECK(split[i].text == records[i].text && split[i].length == records[i].length &&
          split[i].lineEnd == records[i].lineEnd);

  // recordIndexOf walks the table of blocks, so it is asked of a few records only.
  const int64_t stride = static_cast<int64_t>(records.size()) / 64 + 1;
  int64_t index = 0;
  for (RecordBlock* block = first; block != nullptr; block = block->next) {
    for (int32_t entry = 0; entry < block->count; ++entry, ++index) {
      const std::optional<RecordPosition> position = LocateRecord(first, index);
      FUZZ_CHECK(position && position->block == block && position->entry == entry);
      if (index % stride == 0 || block->next == nullptr)
        FUZZ_CHECK(recordIndexOf(first, block, entry) == index);
    }
  }
  FUZZ_CHECK(!LocateRecord(first, index) && !LocateRecord(first, -1));
  FUZZ_CHECK(!LocateRecord(whole, static_cast<int64_t>(count)));
  if (count > 0)
    FUZZ_CHECK(LocateRecord(whole, count - 1).has_value());

  RecordBlock::freeChain(first);
  RecordBlock::freeChain(whole);
  return 0;
}
