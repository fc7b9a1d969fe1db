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

// The same bytes split at line ends with memchr where they already are, in memory: the least
// any job over a loaded file's records does (locate, cross-reference, structure, definition
// never read the file again). memmemScan looks for `needle` in them with memmem, as a search of
// the bytes would.
int64_t memchrScan(const char* data, int64_t size);
int64_t memmemScan(const char* data, int64_t size, const char* needle);
inline int64_t memchrScan(const FileBytes& file)
{
  return memchrScan(file.data.get(), file.size);
}
inline int64_t memmemScan(const FileBytes& file, const char* needle)
{
  return memmemScan(file.data.get(), file.size, needle);
}

// Reads the file into fresh memory on `threads` threads, a part each, and gives the bytes read:
// what this machine can do at best for an open that uses as many threads.
int64_t parallelReadLimit(const std::string& path, int threads);
// The threads the program's open takes for the file.
int openThreads(const std::string& path);

// Median wall time of `runs` calls, in milliseconds.
double medianMs(const std::function<int64_t()>& work, int runs);

std::string formatFixed(double value, int decimals);

// "scan_ms=<s> scan_ratio=<t/s>": an in-memory job beside the in-memory scan of its bytes.
std::string scanFields(double tavixMs, double scanMs);
// "limit_ms=<l> limit_ratio=<t/l>": an open beside the parallel read of its file.
std::string limitFields(double tavixMs, double limitMs);
// "within_limit=yes" or "within_limit=no": whether a figure keeps the limit its benchmark states.
std::string verdict(bool within);
// A locate that finds nothing beside the memmem scan of its bytes, or a cross-reference beside the
// memchr split, with its limit on the cores the process may use: at most half the scan on four
// or more, at most the scan on fewer.
// "scan_ms=<s> scan_ratio=<t/s> cores=<n> allowed_scan_ratio=<a> within_limit=<yes|no>"
std::string locateScanFields(double tavixMs, double scanMs);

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
// threads once the file is large), for a view in `language` as the program's open works out
// what that view needs of every record (no language: the index alone). The caller releases
// what it gets.
LoadedRecords openFileLikeTheProgram(const std::string& path, int language = -1);

// Makes `slot` a view of what `loaded` holds, as opening a view does (the other slots emptied);
// the slot borrows the buffer and the index, which stay `loaded`'s to release, and its records'
// store takes the classes the open worked out.
void showLoadedRecords(ViewSlot& slot, LoadedRecords& loaded, int language);
