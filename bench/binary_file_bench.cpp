// A binary file of 10 MB of NULs with no line end: opening it as the program does (reading it and
// building its record index of 40960 records of 256 bytes) and its first paint must take under a
// second.
// Beside the baseline of reading the file and splitting it at line ends with memchr, and beside
// the limit of reading it on as many threads as the open uses.

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/record_loader.h"
#include "document/view_slot.h"
#include "language/language_tables.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/qt/view_renderer.h"

namespace {

constexpr int64_t FileBytesWanted = 10 * (int64_t{1} << 20);
constexpr double LimitMs = 1000;

std::string generatedNulFile()
{
  const std::string path = (std::filesystem::temp_directory_path() / "tavix-bench-nul-10mb.bin").string();
  if (std::filesystem::exists(path) && std::filesystem::file_size(path) == static_cast<uintmax_t>(FileBytesWanted))
    return path;
  const std::string zeros(static_cast<size_t>(FileBytesWanted), '\0');
  std::ofstream(path, std::ios::binary).write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
  return path;
}

} // namespace

void runBinaryFileBenchmarks()
{
  const std::string path = generatedNulFile();
  resetLanguageTables();
  resetUserSettings();
  buildColourTable(UserSettings.colour1);
  ensureGuiApplication();
  QImage image(UserSettings.TextMarginX + 100 * UserSettings.columnWidth, 60 * UserSettings.lineHeight,
               QImage::Format_RGB32);
  ViewSlot& slot = ViewSlots[0];
  int32_t records = 0;
  // Each run opens the file afresh and paints it once, as a user opening it sees it: a new
  // renderer (its fonts chosen again) and no comment classes worked out yet. The file has no
  // known type, like any binary file: language 0.
  std::vector<double> opens;
  std::vector<double> paints;
  for (int i = 0; i < 7; ++i) {
    LoadedRecords loaded;
    opens.push_back(medianMs(
        [&] {
          loaded = openFileLikeTheProgram(path, 0);
          showLoadedRecords(slot, loaded, 0);
          return static_cast<int64_t>(loaded.recordCount);
        },
        1));
    records = slot.recordCount;
    releaseRecordClasses();
    ViewRenderer renderer;
    paints.push_back(medianMs(
        [&] {
          QPainter painter(&image);
          return static_cast<int64_t>(renderer.paintInto(painter, image.size(), 0, image.rect()));
        },
        1));
    loaded.release();
    resetViewSlots();
  }
  std::sort(opens.begin(), opens.end());
  std::sort(paints.begin(), paints.end());
  const double openMs = opens[opens.size() / 2];
  const double firstPaintMs = paints[paints.size() / 2];
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 7);
  const int threads = openThreads(path);
  const double limitMs = medianMs([&] { return parallelReadLimit(path, threads); }, 7);
  const double totalMs = openMs + firstPaintMs;
  printResult("open-binary-10mb", totalMs, baselineMs,
              limitFields(totalMs, limitMs) + " threads=" + std::to_string(threads) + " open_ms=" +
                  formatFixed(openMs, 3) + " first_paint_ms=" + formatFixed(firstPaintMs, 3) +
                  " records=" + std::to_string(records) + " allowed_ms=" + formatFixed(LimitMs, 0) + " " +
                  verdict(totalMs < LimitMs));
}
