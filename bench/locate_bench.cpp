// Locating a string that is not in a generated C file, exactly and ignoring case, the
// cross-reference of a label on more than a third of its records and that of a label in none,
// each beside the baseline of reading the file and splitting it at line ends with memchr, and
// beside what they are really up against, a scan of the same bytes in memory: memmem of the
// string for locate and for the label found nowhere, a memchr split for the cross-reference
// that lists items. All are held to the limit the 27-million-line file states, on the cores
// the process may use.

#include <cstdio>
#include <cstring>

#include "bench/bench_support.h"
#include "bench/index_size_bench.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "language/cross_reference.h"
#include "language/language_tables.h"
#include "language/locate_search.h"
#include "language/locate_string.h"

namespace {

struct LoadedView {
  FileBytes file;
  ViewSlot& slot;

  explicit LoadedView(const std::string& path) : file(readFileBytes(path)), slot(ViewSlots[0])
  {
    loadBenchView(slot, file, 5);
  }
  ~LoadedView() { unloadBenchView(slot); }
};

void benchLocateMiss(int64_t lines, LocateMode mode, const std::string& name)
{
  resetLanguageTables();
  const std::string path = generatedCFile(lines);
  LoadedView view(path);
  resetLocateString();
  setLocateMode(mode);
  // Its first letter is in no record; its second is in many.
  setLocateText("Queue");
  const auto tavix = [&] {
    view.slot.topRecord = 1;
    view.slot.markColumn = 0;
    return static_cast<int64_t>(locateInSlot(view.slot));
  };
  const double tavixMs = medianMs(tavix, 7);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const double scanMs = medianMs([&] { return memmemScan(view.file, "Queue"); }, 7);
  if (tavix() != 0)
    std::fprintf(stderr, "%s: found a string that is not there\n", name.c_str());
  printResult(name + "-" + std::to_string(lines), tavixMs, baselineMs, locateScanFields(tavixMs, scanMs));
  resetLocateString();
}

void benchXref(int64_t lines)
{
  resetLanguageTables();
  const std::string path = generatedCFile(lines);
  LoadedView view(path);
  size_t items = 0;
  const auto tavix = [&] {
    items = crossReferences(view.slot, "total", 5).size();
    return static_cast<int64_t>(items);
  };
  const double tavixMs = medianMs(tavix, 7);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const double scanMs = medianMs([&] { return memchrScan(view.file); }, 7);
  printResult("xref-" + std::to_string(lines), tavixMs, baselineMs,
              locateScanFields(tavixMs, scanMs) + " items=" + std::to_string(items));
}

// A label in no record: the walk over the records alone, with no items to make.
void benchXrefMiss(int64_t lines)
{
  resetLanguageTables();
  const std::string path = generatedCFile(lines);
  LoadedView view(path);
  size_t items = 0;
  const auto tavix = [&] {
    items = crossReferences(view.slot, "Queue", 5).size();
    return static_cast<int64_t>(items);
  };
  const double tavixMs = medianMs(tavix, 7);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const double scanMs = medianMs([&] { return memmemScan(view.file, "Queue"); }, 7);
  if (items != 0)
    std::fprintf(stderr, "xref-miss: listed %zu records of a label that is not there\n", items);
  printResult("xref-miss-" + std::to_string(lines), tavixMs, baselineMs, locateScanFields(tavixMs, scanMs));
}

} // namespace

void runLocateBenchmarks()
{
  benchLocateMiss(1000000, LocateMode::CaseSensitive, "locate-miss");
  benchLocateMiss(1000000, LocateMode::Normal, "locate-miss-ci");
  benchXref(1000000);
  benchXrefMiss(1000000);
  {
    const std::string path = generatedCFile(1000000);
    LoadedView view(path);
    benchIndexSize(view.slot, view.file.size, "1000000");
  }
}
