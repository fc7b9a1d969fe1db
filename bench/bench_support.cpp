/*
 * Builds test files, reads or loads them, times work on them and prints the results as one-line
 * records. A benchmark typically gets a path, puts the bytes in memory or in a view slot, passes
 * its work to medianMs, and joins the field strings into the extra part of printResult. The plain
 * scans and the threaded read give the figures that the work is compared with. Both ways of
 * filling a slot reset the shared view slots first, so only one benchmark view exists at a time. A
 * view from loadBenchView ends with its index being freed, while one from showLoadedRecords leaves
 * that to the LoadedRecords.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "document/record_index.h"
#include "document/memory_budget.h"
#include "document/record_classifier.h"
#include "document/record_loader.h"
#include "document/view_slot.h"

std::string generatedCFile(int64_t lines)
{
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tavix-bench-" + std::to_string(lines) + ".c")).string();
  // The name carries only the line count, so a change to the shapes shows up only once the old
  // file is deleted.
  if (std::filesystem::exists(path))
    return path;
  static const char* const shapes[] = {
      "    if (count > limit) return -1;",
      "    /* keep the total in range */",
      "    total = total + value * 3;",
      "  for (i = 0; i < n; i++) {",
      "  }",
      "int compute(int value, int limit)",
      "    while (x != 0) x = next(x);",
      "    printf(\"%d\\n\", total);",
  };
  std::string text;
  // 40 bytes a line is just above the 38 written, so the text never has to grow.
  text.reserve(static_cast<size_t>(lines) * 40);
  for (int64_t i = 0; i < lines; ++i) {
    std::string line = shapes[i % 8];
    line.resize(36, ' ');  // 36 bytes and CR LF: 38 a line
    text += line;
    text += "\r\n";
  }
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

FileBytes readFileBytes(const std::string& path)
{
  FileBytes file;
  const int fd = ::open(path.c_str(), O_RDONLY);
  struct stat info {};
  ::fstat(fd, &info);
  file.size = info.st_size;
  file.data.reset(new char[static_cast<size_t>(file.size)]);
  int64_t done = 0;
  // read may return fewer bytes than asked for, so each round continues where the last one
  // stopped.
  while (done < file.size) {
    const ssize_t n = ::read(fd, file.data.get() + done, static_cast<size_t>(file.size - done));
    if (n <= 0)
      break;
    done += n;
  }
  ::close(fd);
  return file;
}

int64_t memchrBaseline(const std::string& path)
{
  const FileBytes file = readFileBytes(path);
  return memchrScan(file.data.get(), file.size);
}

// Counts line feeds, so a last line without one is left out: "a\nb" gives 1.
int64_t memchrScan(const char* data, int64_t size)
{
  int64_t lines = 0;
  const char* p = data;
  const char* end = p + size;
  while (p < end) {
    const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p));
    if (lf == nullptr)
      break;
    ++lines;
    p = static_cast<const char*>(lf) + 1;
  }
  return lines;
}

int64_t memmemScan(const char* data, int64_t size, const char* needle)
{
  // A hit is returned as its byte offset from data, which leaves -1 free to mean no match.
  const void* hit = ::memmem(data, static_cast<size_t>(size), needle, std::strlen(needle));
  return hit == nullptr ? -1 : static_cast<const char*>(hit) - data;
}

int64_t parallelReadLimit(const std::string& path, int threads)
{
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0)
    return 0;
  struct stat info {};
  ::fstat(fd, &info);
  const int64_t size = info.st_size;
  // new char[] leaves the memory unset, so its pages are first touched by the reads themselves and
  // that cost is spread over the threads. A zeroing allocation would add a pass on one thread.
  std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(size)]);
  threads = std::max(threads, 1);
  // Rounded up so that the parts cover the whole file: 10 bytes on 4 threads give parts of 3, 3, 3
  // and 1.
  const int64_t part = (size + threads - 1) / threads;
  std::vector<int64_t> read(static_cast<size_t>(threads), 0);
  const auto readPart = [&](int k) {
    // Both ends are clamped because rounding up can use up the file early: with 5 bytes on 4
    // threads a part is 2, and the last thread gets the empty range 5 to 5.
    const int64_t begin = std::min(size, k * part);
    const int64_t end = std::min(size, begin + part);
    int64_t at = begin;
    while (at < end) {
      // pread takes its own offset and leaves the descriptor's position alone, so all threads can
      // share one fd.
      const ssize_t n = ::pread(fd, buffer.get() + at, static_cast<size_t>(end - at), static_cast<off_t>(at));
      if (n <= 0)
        break;
      at += n;
    }
    // Each thread writes only its own element, so no lock is needed; the sum is taken after the
    // joins.
    read[static_cast<size_t>(k)] = at - begin;
  };
  std::vector<std::thread> helpers;
  // Part 0 runs on the calling thread, so only threads - 1 helpers are started.
  for (int k = 1; k < threads; ++k)
    helpers.emplace_back(readPart, k);
  readPart(0);
  for (std::thread& helper : helpers)
    helper.join();
  ::close(fd);
  int64_t total = 0;
  for (const int64_t n : read)
    total += n;
  return total;
}

int openThreads(const std::string& path)
{
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  return error ? 1 : loadPlanFor(static_cast<int64_t>(size), MemoryBudget::ofThisProcess()).threads;
}

double medianMs(const std::function<int64_t()>& work, int runs)
{
  std::vector<double> times;
  // The volatile sink makes every result count as used, so the compiler cannot drop the work being
  // timed.
  volatile int64_t sink = 0;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    sink = sink + work();
    const auto stop = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
  }
  std::sort(times.begin(), times.end());
  // runs must be at least 1, or there is no element to pick. An even count gives the upper of the
  // two middle times: the third of four.
  return times[times.size() / 2];
}

std::string formatFixed(double value, int decimals)
{
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

namespace {

std::string ratioOf(double tavixMs, double otherMs)
{
  // A time of zero or less to compare with gives 0.00 instead of a division by zero.
  return formatFixed(otherMs > 0 ? tavixMs / otherMs : 0, 2);
}

} // namespace

std::string scanFields(double tavixMs, double scanMs)
{
  return "scan_ms=" + formatFixed(scanMs, 3) + " scan_ratio=" + ratioOf(tavixMs, scanMs);
}

std::string limitFields(double tavixMs, double limitMs)
{
  return "limit_ms=" + formatFixed(limitMs, 3) + " limit_ratio=" + ratioOf(tavixMs, limitMs);
}

std::string verdict(bool within)
{
  return within ? "within_limit=yes" : "within_limit=no";
}

std::string locateScanFields(double tavixMs, double scanMs)
{
  const int cores = processorsToRunOn();
  const double allowed = cores >= 4 ? 0.5 : 1.0;
  // The verdict uses the unrounded times: on 8 cores with a 10 ms scan, 4.9 ms passes and 5.1 ms
  // does not.
  return scanFields(tavixMs, scanMs) + " cores=" + std::to_string(cores) + " allowed_scan_ratio=" +
         formatFixed(allowed, 1) + " " + verdict(tavixMs <= allowed * scanMs);
}

void printResult(const std::string& name, double tavixMs, double baselineMs, const std::string& extra)
{
  std::printf("%s: tavix_ms=%s baseline_ms=%s ratio=%s%s%s\n", name.c_str(), formatFixed(tavixMs, 3).c_str(),
              formatFixed(baselineMs, 3).c_str(), formatFixed(baselineMs > 0 ? tavixMs / baselineMs : 0, 2).c_str(),
              extra.empty() ? "" : " ", extra.c_str());
  // Flushed so that each result appears at once even when the output goes to a pipe or file.
  std::fflush(stdout);
}

bool loadBenchView(ViewSlot& slot, const FileBytes& file, int language)
{
  resetViewSlots();
  // The view logic takes a slot with a client for a view in use; nothing is drawn through it.
  static char clientStandIn;
  slot.client = &clientStandIn;
  // The slot only points at the bytes, so file must outlive the view.
  slot.buffer = file.data.get();
  slot.fileSize = file.size;
  slot.language = language;
  return buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount);
}

void unloadBenchView(ViewSlot& slot)
{
  // The chain is freed while the slot still holds its first block, before the slots are reset.
  RecordBlock::freeChain(slot.firstBlock);
  resetViewSlots();
}

namespace {

// The value in kB of the line of a /proc file that starts with `key`, in bytes; -1 when absent.
int64_t procKilobytes(const char* file, const char* key)
{
  std::ifstream in(file);
  std::string line;
  const size_t keyLength = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, keyLength, key) == 0)
      return std::atoll(line.c_str() + keyLength) * 1024;
  return -1;
}

} // namespace

int64_t availableMemoryBytes()
{
  return procKilobytes("/proc/meminfo", "MemAvailable:");
}

int64_t freeDiskBytes(const std::string& path)
{
  struct statvfs info {};
  if (::statvfs(path.c_str(), &info) != 0)
    return -1;
  // f_bavail counts the blocks open to unprivileged users, in units of f_frsize.
  return static_cast<int64_t>(info.f_bavail) * static_cast<int64_t>(info.f_frsize);
}

int64_t peakRssBytes()
{
  return procKilobytes("/proc/self/status", "VmHWM:");
}

bool resetPeakRss()
{
  // Writing 5 to clear_refs sets the peak back to what is resident now.
  std::ofstream out("/proc/self/clear_refs");
  out << "5";
  // The stream buffers the write, so a refusal by the kernel shows in good() only after the flush.
  out.flush();
  return out.good();
}

LoadedRecords openFileLikeTheProgram(const std::string& path, int language)
{
  LoadedRecords loaded;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return loaded;
  struct stat info {};
  // Held here so that the classifier outlives the load, which gets only a raw pointer, null for a
  // negative language.
  const std::unique_ptr<RecordClassifier> classifier = language >= 0 ? recordClassifierFor(language) : nullptr;
  if (::fstat(fd, &info) == 0)
    loadFileRecords(fd, static_cast<int64_t>(info.st_size), &loaded, classifier.get());
  ::close(fd);
  return loaded;
}

void showLoadedRecords(ViewSlot& slot, LoadedRecords& loaded, int language)
{
  resetViewSlots();
  clearForNewView(slot);
  static char clientStandIn;
  slot.client = &clientStandIn;
  loaded.giveTo(slot);
  slot.language = language;
}
