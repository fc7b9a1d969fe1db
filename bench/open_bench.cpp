// Opening generated C files: reading them and building the record index, beside the baseline of
// reading the file and splitting it at line ends with memchr.

#include <cstdio>

#include "bench/bench_support.h"
#include "document/record_index.h"

namespace {

void benchOpen(int64_t lines)
{
  const std::string path = generatedCFile(lines);
  const auto tavix = [&] {
    const FileBytes file = readFileBytes(path);
    RecordBlock* first = nullptr;
    int32_t count = 0;
    buildRecordIndex(file.data.get(), file.size, &first, &count);
    RecordBlock::freeChain(first);
    return static_cast<int64_t>(count);
  };
  const double tavixMs = medianMs(tavix, 7);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  // Memory beyond the file itself: the index blocks, measured by what they allocate.
  const FileBytes file = readFileBytes(path);
  RecordBlock* first = nullptr;
  int32_t count = 0;
  buildRecordIndex(file.data.get(), file.size, &first, &count);
  int64_t indexBytes = 0;
  for (RecordBlock* b = first; b != nullptr; b = b->next)
    indexBytes += static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{b->capacity} * int64_t{sizeof(SourceRecord)};
  RecordBlock::freeChain(first);
  printResult("open-" + std::to_string(lines), tavixMs, baselineMs,
              "bytes_per_record=" + formatFixed(static_cast<double>(indexBytes) / count, 1));
}

} // namespace

void runOpenBenchmarks()
{
  for (int64_t lines : {100000, 1000000, 5000000})
    benchOpen(lines);
}
