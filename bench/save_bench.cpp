// Saving a generated 1M-line file after one edit, beside the baseline of reading the file and
// splitting it at line ends with memchr: saving may cost at most 1.5 times the baseline. The save
// waits for the disk, which the baseline, reading from the page cache, never does.

#include <cstdio>
#include <filesystem>

#include "bench/bench_support.h"
#include "document/record_index.h"
#include "document/replace_record.h"
#include "document/save_file.h"
#include "document/view_slot.h"

namespace {

constexpr double AllowedRatio = 1.5;

void benchSave(int64_t lines)
{
  const std::string path = generatedCFile(lines);
  const std::string out = path + ".saved";
  FileBytes file = readFileBytes(path);
  resetViewSlots();
  ViewSlot& slot = ViewSlots[0];
  static int client;
  slot.client = &client;
  slot.buffer = file.data.get();
  slot.fileSize = file.size;
  buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount);
  // One record in the middle made by editing, so that the usual line end is looked for.
  const auto middle = LocateRecord(slot, slot.recordCount / 2);
  ReplaceRecord(2, *middle, "  edited = 1;\r\n  again = 2;", 26, slot);
  const double tavixMs = medianMs(
      [&] {
        const SaveOutcome outcome = writeRecords(slot, out, false);
        return static_cast<int64_t>(outcome.result == SaveResult::Saved);
      },
      7);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const auto size = std::filesystem::file_size(out);
  std::filesystem::remove(out);
  // The same save into a memory file system, where the flush to the disk costs nothing: what
  // saving costs apart from the disk.
  std::string extra = "bytes=" + std::to_string(size);
  if (std::filesystem::is_directory("/dev/shm")) {
    const std::string memoryOut = "/dev/shm/tavix-bench-save-" + std::to_string(lines);
    const double memoryMs = medianMs(
        [&] { return static_cast<int64_t>(writeRecords(slot, memoryOut, false).result == SaveResult::Saved); }, 7);
    std::filesystem::remove(memoryOut);
    extra += " memory_fs_ms=" + formatFixed(memoryMs, 3);
  }
  RecordBlock::freeChain(slot.firstBlock);
  EditPoolBlock::freeChain(slot.editPool);
  resetViewSlots();
  extra += " allowed_ratio=" + formatFixed(AllowedRatio, 1) + " " + verdict(tavixMs <= AllowedRatio * baselineMs);
  printResult("save-" + std::to_string(lines), tavixMs, baselineMs, extra);
}

} // namespace

void runSaveBenchmarks()
{
  benchSave(1000000);
}
