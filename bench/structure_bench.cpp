// Recording the programme structure of generated files, C and S/370 assembler, beside the
// baseline of reading the same file and splitting it at line ends with memchr and beside the
// same split of the bytes in memory, where the structure reads them; a tenth of the lines shows
// how the time grows with the file.

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "language/language_tables.h"
#include "language/structure_item.h"
#include "language/structure_recorder.h"

namespace {

// An assembler listing of `lines` CR LF lines of 38 bytes: a new label every eight lines, calls
// of a hundred routines and of the labels, comments and remarks.
std::string generatedAssemblerFile(int64_t lines)
{
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tavix-bench-" + std::to_string(lines) + ".a37")).string();
  if (std::filesystem::exists(path))
    return path;
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 40);
  char line[64];
  for (int64_t i = 0; i < lines; ++i) {
    const long long group = i / 8;
    switch (i % 8) {
    case 0: std::snprintf(line, sizeof line, "L%07lld  DS    0H", group); break;
    case 1: std::snprintf(line, sizeof line, "         BAL   R14,READ"); break;
    case 2: std::snprintf(line, sizeof line, "         L     R1,COUNT"); break;
    case 3: std::snprintf(line, sizeof line, "         BCTR  R1,0"); break;
    case 4: std::snprintf(line, sizeof line, "* keep the count in range"); break;
    case 5: std::snprintf(line, sizeof line, "         CALL  SUB%lld", group % 100); break;
    case 6: std::snprintf(line, sizeof line, "         MVC   A,B      REMARK"); break;
    default: std::snprintf(line, sizeof line, "         BAS   R14,L%07lld", group > 0 ? group - 1 : 0); break;
    }
    std::string padded = line;
    padded.resize(36, ' ');
    text += padded;
    text += "\r\n";
  }
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

double benchStructure(const std::string& path, int language, const std::string& name)
{
  resetLanguageTables();
  FileBytes file = readFileBytes(path);
  ViewSlot& slot = ViewSlots[0];
  loadBenchView(slot, file, language);
  const auto tavix = [&] {
    recordStructure(slot);
    return static_cast<int64_t>(slot.structureList != nullptr);
  };
  // Short runs are the ones a busy machine disturbs most: they get more of them.
  const int runs = slot.recordCount < 500000 ? 21 : 7;
  const double tavixMs = medianMs(tavix, runs);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const double scanMs = medianMs([&] { return memchrScan(file); }, runs);
  // The dialog's list of the same structure, sorted, apart.
  size_t items = 0;
  const double itemsMs = medianMs([&] { items = structureItems(slot).size(); return static_cast<int64_t>(items); }, 3);
  printResult(name, tavixMs, baselineMs, scanFields(tavixMs, scanMs) + " items=" + std::to_string(items) + " items_ms=" + formatFixed(itemsMs, 3));
  DiscardStructureList(slot);
  unloadBenchView(slot);
  return tavixMs;
}

} // namespace

void runStructureBenchmarks()
{
  const double c100k = benchStructure(generatedCFile(100000), 5, "structure-100000");
  const double c1m = benchStructure(generatedCFile(1000000), 5, "structure-1000000");
  const double a100k = benchStructure(generatedAssemblerFile(100000), 1, "structure-100000-asm");
  const double a1m = benchStructure(generatedAssemblerFile(1000000), 1, "structure-1000000-asm");
  // Ten times the lines: how many times the time.
  std::printf("structure-growth: c=%s asm=%s\n", formatFixed(c100k > 0 ? c1m / c100k : 0, 2).c_str(),
              formatFixed(a100k > 0 ? a1m / a100k : 0, 2).c_str());
  std::fflush(stdout);
}
