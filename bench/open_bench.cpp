// Opening generated C files as the program opens them (reading and indexing on several threads
// once a file is large), making the view and painting its first window, beside the baseline of
// reading the file and splitting it at line ends with memchr, and beside the limit of this
// machine: reading the file on as many threads as the open uses. Also the index's bytes a record
// and the peak memory the open takes beyond the file's bytes, which may be at most an index entry
// (8 bytes) a record and a megabyte.

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/bench_support.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_loader.h"
#include "document/view_slot.h"
#include "language/language_tables.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/qt/view_renderer.h"

namespace {

// The memory resident in this process, in kB, counted page by page (the figures of
// /proc/self/status are kept per CPU and may be off by megabytes); -1 when it cannot be told.
int64_t residentKilobytes()
{
  std::ifstream in("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, 4, "Rss:") == 0)
      return std::atoll(line.c_str() + 4);
  return -1;
}

constexpr const char* PeakRunVariable = "TAVIX_BENCH_OPEN_PEAK";

// The peak resident memory of an open beyond the file's bytes, in bytes; -1 when it cannot be
// told. The bench runs again as a fresh process that opens the file once, so that memory this
// run freed earlier, and still holds, does not hide what the open takes. Nothing an open
// touches is given back before it ends, so what it holds then is its peak.
int64_t peakBeyondFile(const std::string& path)
{
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0)
    return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    const std::string request = path + "\n" + std::to_string(pipeEnds[1]);
    ::setenv(PeakRunVariable, request.c_str(), 1);
    ::execl("/proc/self/exe", "tavix_bench", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  int64_t result = -1;
  if (child < 0 || ::read(pipeEnds[0], &result, sizeof result) != sizeof result)
    result = -1;
  ::close(pipeEnds[0]);
  if (child > 0)
    ::waitpid(child, nullptr, 0);
  return result;
}

// The fresh process of peakBeyondFile: opens the file, writes the figure and ends, before main.
const bool peakRun = [] {
  const char* request = std::getenv(PeakRunVariable);
  if (request == nullptr)
    return false;
  const std::string text = request;
  const size_t cut = text.find('\n');
  const std::string path = text.substr(0, cut);
  const int out = std::atoi(text.c_str() + cut + 1);
  int64_t result = -1;
  const int64_t before = residentKilobytes();
  LoadedRecords loaded = openFileLikeTheProgram(path);
  const int64_t after = residentKilobytes();
  if (before >= 0 && after >= 0 && loaded.firstBlock != nullptr)
    result = (after - before) * 1024 - loaded.size;
  (void)!::write(out, &result, sizeof result);
  ::_exit(0);
}();

void benchOpen(int64_t lines)
{
  const std::string path = generatedCFile(lines);
  QImage image(UserSettings.TextMarginX + 100 * UserSettings.columnWidth, 60 * UserSettings.lineHeight,
               QImage::Format_RGB32);
  ViewSlot& slot = ViewSlots[0];
  double loadMs = 0;
  // What a user opening the file waits for: the read and the index, the view (a new renderer,
  // its fonts chosen afresh) and its first window painted.
  const double tavixMs = medianMs(
      [&] {
        const auto start = std::chrono::steady_clock::now();
        LoadedRecords loaded = openFileLikeTheProgram(path, 5);
        loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        showLoadedRecords(slot, loaded, 5);
        slot.markRecord = -1;
        ViewRenderer renderer;
        QPainter painter(&image);
        renderer.paintInto(painter, image.size(), 0, image.rect());
        const int64_t count = slot.bottomRecord;
        loaded.release();
        resetViewSlots();
        releaseRecordClasses();
        return count;
      },
      7);
  loadMs /= 7;
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const int threads = openThreads(path);
  const double limitMs = medianMs([&] { return parallelReadLimit(path, threads); }, 7);

  // Memory beyond the file itself: the index blocks, measured by what they allocate.
  LoadedRecords loaded = openFileLikeTheProgram(path);
  int64_t indexBytes = 0;
  for (const RecordBlock* b = loaded.firstBlock; b != nullptr; b = b->next)
    indexBytes += static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{b->capacity} * int64_t{sizeof(SourceRecord)};
  const int64_t records = loaded.recordCount;
  loaded.release();
  const int64_t peak = peakBeyondFile(path);
  const double mb = 1024.0 * 1024.0;
  const double peakLimit = static_cast<double>(sizeof(SourceRecord)) * static_cast<double>(records) + mb;
  printResult("open-" + std::to_string(lines), tavixMs, baselineMs,
              limitFields(tavixMs, limitMs) + " threads=" + std::to_string(threads) +
                  " load_ms=" + formatFixed(loadMs, 3) +
                  " bytes_per_record=" + formatFixed(static_cast<double>(indexBytes) / static_cast<double>(records), 2) +
                  " peak_beyond_file_mb=" + formatFixed(static_cast<double>(peak) / mb, 1) +
                  " peak_limit_mb=" + formatFixed(peakLimit / mb, 1) + " " +
                  verdict(peak >= 0 && static_cast<double>(peak) <= peakLimit));
}

} // namespace

void runOpenBenchmarks()
{
  resetLanguageTables();
  resetUserSettings();
  buildColourTable(UserSettings.colour1);
  ensureGuiApplication();
  for (int64_t lines : {100000, 1000000, 5000000})
    benchOpen(lines);
}
