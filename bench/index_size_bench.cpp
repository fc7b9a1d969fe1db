#include "bench/index_size_bench.h"

#include <cstdio>
#include <vector>

#include "bench/bench_support.h"
#include "document/record_index.h"
#include "document/view_slot.h"

namespace {

// One entry of the plain table: what a reader takes from an entry, unpacked.
struct PlainRecord {
  const char* text;
  int64_t length;
};
static_assert(sizeof(PlainRecord) == 16);

constexpr double MiB = 1024.0 * 1024.0;

} // namespace

void benchIndexSize(const ViewSlot& slot, int64_t fileBytes, const std::string& lines)
{
  // The index as it is, headers and spare capacity included. Each block keeps room for up to
  // 1024 new records, for editing, whatever the file's size: that room and the headers are a
  // few kilobytes a block, allowed beside the 8 bytes a record.
  constexpr int64_t EditingRoom = 1024;
  int64_t records = 0;
  int64_t indexBytes = 0;
  int64_t blocks = 0;
  for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
    records += block->count;
    ++blocks;
    indexBytes += static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{block->capacity} * static_cast<int64_t>(sizeof(SourceRecord));
  }
  const int64_t allowedBytes = 8 * records + blocks * (static_cast<int64_t>(sizeof(RecordBlock)) + 8 * EditingRoom);
  if (records == 0)
    return;

  std::vector<PlainRecord> plain;
  plain.reserve(static_cast<size_t>(records));
  for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next)
    for (int32_t i = 0; i < block->count; ++i)
      plain.push_back({block->entries()[i].text(), block->entries()[i].length()});

  // What every reader pays: where each record's text is and how long, through either table.
  uintptr_t indexSum = 0;
  const double indexWalkMs = medianMs(
      [&] {
        indexSum = 0;
        for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
          const SourceRecord* entries = block->entries();
          for (int32_t i = 0; i < block->count; ++i)
            indexSum += reinterpret_cast<uintptr_t>(entries[i].text()) + static_cast<uintptr_t>(entries[i].length());
        }
        return static_cast<int64_t>(indexSum);
      },
      3);
  uintptr_t plainSum = 0;
  const double plainWalkMs = medianMs(
      [&] {
        plainSum = 0;
        for (const PlainRecord& record : plain)
          plainSum += reinterpret_cast<uintptr_t>(record.text) + static_cast<uintptr_t>(record.length);
        return static_cast<int64_t>(plainSum);
      },
      3);
  if (indexSum != plainSum)
    std::fprintf(stderr, "index: the entries give other records than the plain table\n");

  const auto perRecord = [&](int64_t bytes) { return formatFixed(static_cast<double>(bytes) / static_cast<double>(records), 2); };
  const auto overFile = [&](int64_t bytes) {
    return formatFixed(static_cast<double>(fileBytes + bytes) / static_cast<double>(fileBytes), 2);
  };
  const int64_t plainBytes = records * static_cast<int64_t>(sizeof(PlainRecord));
  // tavix_ms is the walk through the index, the baseline the walk through the plain table.
  printResult("index-" + lines, indexWalkMs, plainWalkMs,
              "records=" + std::to_string(records) + " file_mb=" + formatFixed(static_cast<double>(fileBytes) / MiB, 0) +
                  " index_mb=" + formatFixed(static_cast<double>(indexBytes) / MiB, 0) +
                  " bytes_a_record=" + perRecord(indexBytes) + " memory_over_file=" + overFile(indexBytes) +
                  " plain_table_mb=" + formatFixed(static_cast<double>(plainBytes) / MiB, 0) +
                  " plain_memory_over_file=" + overFile(plainBytes) + " blocks=" + std::to_string(blocks) +
                  " allowed_bytes_a_record=8 " + verdict(indexBytes <= allowedBytes));
}
