#include "bench/index_size_bench.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bench_support.h"
#include "document/record_index.h"
#include "document/view_slot.h"

namespace {

// The smaller entry: the record's text lies `offset` bytes past its block's base.
struct PackedRecord {
  uint32_t offset;
  uint16_t length;
  uint8_t lineEnd;
  uint8_t recordFlags;
};
static_assert(sizeof(PackedRecord) == 8);

struct PackedBlock {
  const char* base = nullptr;
  std::unique_ptr<PackedRecord[]> entries;
  int32_t count = 0;
};

constexpr double MiB = 1024.0 * 1024.0;

} // namespace

void benchIndexSize(const ViewSlot& slot, int64_t fileBytes, const std::string& lines)
{
  // The index as it is, headers and spare capacity included.
  int64_t records = 0;
  int64_t presentBytes = 0;
  for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
    records += block->count;
    presentBytes += static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{block->capacity} * static_cast<int64_t>(sizeof(SourceRecord));
  }
  if (records == 0)
    return;

  // The same records packed, as the loader would write them; a record whose text lies outside
  // 4 GB past its block's base (edit-pool text, mostly) would need a table of its own.
  std::vector<PackedBlock> packed;
  int64_t farRecords = 0;
  int64_t packedBytes = 0;
  const auto pack = [&] {
    packed.clear();
    farRecords = 0;
    packedBytes = 0;
    for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
      PackedBlock& to = packed.emplace_back();
      to.count = block->count;
      to.entries = std::make_unique<PackedRecord[]>(static_cast<size_t>(block->count));
      const SourceRecord* from = block->entries();
      to.base = block->count > 0 ? from[0].text : nullptr;
      for (int32_t i = 0; i < block->count; ++i) {
        const uintptr_t offset = reinterpret_cast<uintptr_t>(from[i].text) - reinterpret_cast<uintptr_t>(to.base);
        farRecords += offset > UINT32_MAX ? 1 : 0;
        to.entries[static_cast<size_t>(i)] = {static_cast<uint32_t>(offset), static_cast<uint16_t>(from[i].length),
                                              from[i].lineEnd, from[i].recordFlags};
      }
      packedBytes += static_cast<int64_t>(sizeof(PackedBlock)) + int64_t{block->count} * static_cast<int64_t>(sizeof(PackedRecord));
    }
    return static_cast<int64_t>(packed.size());
  };
  const double packMs = medianMs(pack, 1);

  // What every reader pays: where each record's text is and how long, through either index.
  uintptr_t presentSum = 0;
  const double presentWalkMs = medianMs(
      [&] {
        presentSum = 0;
        for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next)
          for (int32_t i = 0; i < block->count; ++i)
            presentSum += reinterpret_cast<uintptr_t>(block->entries()[i].text) + static_cast<uintptr_t>(block->entries()[i].length);
        return static_cast<int64_t>(presentSum);
      },
      3);
  uintptr_t packedSum = 0;
  const double packedWalkMs = medianMs(
      [&] {
        packedSum = 0;
        for (const PackedBlock& block : packed)
          for (int32_t i = 0; i < block.count; ++i)
            packedSum += reinterpret_cast<uintptr_t>(block.base + block.entries[static_cast<size_t>(i)].offset) +
                         block.entries[static_cast<size_t>(i)].length;
        return static_cast<int64_t>(packedSum);
      },
      3);
  if (presentSum != packedSum || farRecords > 0)
    std::fprintf(stderr, "index: the packed index gives other records (%lld far from their block)\n",
                 static_cast<long long>(farRecords));

  const auto perRecord = [&](int64_t bytes) { return formatFixed(static_cast<double>(bytes) / static_cast<double>(records), 2); };
  const auto overFile = [&](int64_t bytes) {
    return formatFixed(static_cast<double>(fileBytes + bytes) / static_cast<double>(fileBytes), 2);
  };
  // tavix_ms is the walk through the index as it is, the baseline the walk through the packed one.
  printResult("index-" + lines, presentWalkMs, packedWalkMs,
              "records=" + std::to_string(records) + " file_mb=" + formatFixed(static_cast<double>(fileBytes) / MiB, 0) +
                  " index_mb=" + formatFixed(static_cast<double>(presentBytes) / MiB, 0) +
                  " bytes_a_record=" + perRecord(presentBytes) + " memory_over_file=" + overFile(presentBytes) +
                  " packed_index_mb=" + formatFixed(static_cast<double>(packedBytes) / MiB, 0) +
                  " packed_bytes_a_record=" + perRecord(packedBytes) + " packed_memory_over_file=" + overFile(packedBytes) +
                  " packed_walk_ms=" + formatFixed(packedWalkMs, 1) + " pack_ms=" + formatFixed(packMs, 1) +
                  " allowed_bytes_a_record=8 " + verdict(presentBytes <= 8 * records));
}
