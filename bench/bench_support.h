#pragma once
// Generated files and timing for the benchmarks.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// A C file of `lines` CR LF lines of about 38 bytes each, written once to the temporary folder.
std::string generatedCFile(int64_t lines);

struct FileBytes {
  std::unique_ptr<char[]> data;
  int64_t size = 0;
};
FileBytes readFileBytes(const std::string& path);

struct ViewSlot;

// Makes `slot` a view of `file` in `language` (the other slots emptied) and indexes its records;
// false when the records could not be indexed. unloadBenchView frees the index again.
bool loadBenchView(ViewSlot& slot, const FileBytes& file, int language);
void unloadBenchView(ViewSlot& slot);

// Reads the file and counts its lines with memchr: what any loader must at least do.
int64_t memchrBaseline(const std::string& path);

// Median wall time of `runs` calls, in milliseconds.
double medianMs(const std::function<int64_t()>& work, int runs);

std::string formatFixed(double value, int decimals);

// "NAME: tavix_ms=<t> baseline_ms=<b> ratio=<t/b> extra"
void printResult(const std::string& name, double tavixMs, double baselineMs, const std::string& extra = "");

// What the machine can give a benchmark: MemAvailable from /proc/meminfo, and the free space of
// the file system that holds `path`; -1 when it cannot be told.
int64_t availableMemoryBytes();
int64_t freeDiskBytes(const std::string& path);

// The process's peak resident memory (VmHWM) since it started or since the last resetPeakRss;
// -1 when it cannot be told. resetPeakRss is false when the system does not allow it.
int64_t peakRssBytes();
bool resetPeakRss();

struct LoadedRecords;

// Opens, reads and indexes the file through the entry the program's opening uses (several
// threads once the file is large). The caller releases what it gets.
LoadedRecords openFileLikeTheProgram(const std::string& path);

// Makes `slot` a view of what `loaded` holds, as opening a view does (the other slots emptied);
// the slot borrows the buffer and the index, which stay `loaded`'s to release.
void showLoadedRecords(ViewSlot& slot, const LoadedRecords& loaded, int language);
