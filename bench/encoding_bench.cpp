// Files of other encodings beside plain ASCII ones. A UTF-8 C file of 1M lines with accented,
// Greek and Japanese characters on every line is opened as the program opens it, beside an
// ASCII C file of as many lines and bytes: its open, which tells it is UTF-8 on the loading
// threads, must take at most 1.2 times as long. A full 60-line window of it is painted through
// the Qt canvas beside the same window of the ASCII file, and must take at most 2 ms. The scan
// that tells UTF-8 runs over each file's bytes in memory beside a memchr scan of them: what it
// adds to the open of a plain file, and of one with characters of several bytes on every line.

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>
#include <filesystem>
#include <fstream>

#include "bench/bench_support.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_loader.h"
#include "document/view_slot.h"
#include "language/language_tables.h"
#include "settings/user_settings.h"
#include "settings/utf8_scan.h"
#include "view/qt/view_renderer.h"

namespace {

constexpr int64_t Lines = 1000000;
constexpr int Rows = 60;
constexpr int Columns = 100;
constexpr double OpenRatioLimit = 1.2;
constexpr double PaintLimitMs = 2.0;

// A C file of `lines` LF lines cycling through `shapes`, written once to the temporary folder.
std::string writtenFile(const std::string& name, const std::vector<std::string>& shapes, int64_t lines)
{
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  if (std::filesystem::exists(path))
    return path;
  std::string text;
  text.reserve(static_cast<size_t>(lines) * 48);
  for (int64_t i = 0; i < lines; ++i) {
    text += shapes[static_cast<size_t>(i) % shapes.size()];
    text += '\n';
  }
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

// Lines of the same byte lengths, the first file's with characters of two and three bytes.
std::string utf8File()
{
  return writtenFile("tavix-bench-utf8-1000000.c",
                     {"    x = f(x); /* café über naïve */", "    /* Ελληνικά γράμματα εδώ */",
                      "  y = 2; /* 日本語のコメント */", "int réel(int été) { return été; }"},
                     Lines);
}

std::string asciiFile()
{
  // Each line as many bytes as the UTF-8 file's line in its place.
  return writtenFile("tavix-bench-ascii-same-bytes-1000000.c",
                     {"    x = f(x); /* cafe uber naive... */", "    /* Greek letters written here, all in ASCII */",
                      "  y = 2; /* a comment in Japanese ok */", "int realsx(int eteeee) { return ete; }"},
                     Lines);
}

// One open of `path` as the program opens it, in milliseconds; `utf8` receives what it found.
double openOnceMs(const std::string& path, bool* utf8)
{
  const auto start = std::chrono::steady_clock::now();
  LoadedRecords loaded = openFileLikeTheProgram(path, 5);
  const auto stop = std::chrono::steady_clock::now();
  *utf8 = loaded.utf8;
  loaded.release();
  return std::chrono::duration<double, std::milli>(stop - start).count();
}

// The median opens of both files, taken by turns (each first in every other round), so that
// what the machine does meanwhile (the memory it hands back, huge pages it makes) falls on both.
std::pair<double, double> openMedians(const std::string& first, bool* firstFound, const std::string& second,
                                      bool* secondFound)
{
  constexpr int Rounds = 31;
  std::vector<double> firstTimes, secondTimes;
  for (int round = 0; round < Rounds; ++round) {
    if (round % 2 == 0) {
      firstTimes.push_back(openOnceMs(first, firstFound));
      secondTimes.push_back(openOnceMs(second, secondFound));
    } else {
      secondTimes.push_back(openOnceMs(second, secondFound));
      firstTimes.push_back(openOnceMs(first, firstFound));
    }
  }
  std::sort(firstTimes.begin(), firstTimes.end());
  std::sort(secondTimes.begin(), secondTimes.end());
  return {firstTimes[Rounds / 2], secondTimes[Rounds / 2]};
}

double paintMs(const std::string& path)
{
  LoadedRecords loaded = openFileLikeTheProgram(path, 5);
  ViewSlot& slot = ViewSlots[0];
  if (loaded.firstBlock == nullptr)
    return -1;
  showLoadedRecords(slot, loaded, 5);  // C, in the encoding the open found
  slot.markRecord = -1;
  slot.topRecord = static_cast<int32_t>(Lines / 2);
  QImage image(UserSettings.TextMarginX + Columns * UserSettings.columnWidth, Rows * UserSettings.lineHeight,
               QImage::Format_RGB32);
  ViewRenderer renderer;
  const QRect all = image.rect();
  const auto paint = [&] {
    QPainter painter(&image);
    renderer.paintInto(painter, image.size(), 0, all);
    return static_cast<int64_t>(slot.bottomRecord);
  };
  paint();  // the first paint chooses the fonts
  const double ms = medianMs(paint, 101);
  loaded.release();
  resetViewSlots();
  releaseRecordClasses();
  return ms;
}

} // namespace

void runEncodingBenchmarks()
{
  ensureGuiApplication();
  resetUserSettings();
  resetLanguageTables();
  const std::string utf8 = utf8File();
  const std::string ascii = asciiFile();

  bool utf8Found = false, asciiFound = true;
  const auto [asciiOpen, utf8Open] = openMedians(ascii, &asciiFound, utf8, &utf8Found);
  // Beside the machine's limit too: the file read on as many threads as the open uses. The view
  // and its first paint are the same for either encoding's file, so only the load is timed here.
  const int threads = openThreads(utf8);
  const double limitMs = medianMs([&] { return parallelReadLimit(utf8, threads); }, 7);
  printResult("encoding-open-utf8-1000000", utf8Open, asciiOpen,
              std::string("baseline=ascii-open utf8_found=") + (utf8Found && !asciiFound ? "yes" : "no") + " " +
                  limitFields(utf8Open, limitMs) + " threads=" + std::to_string(threads) + " " +
                  verdict(utf8Open <= asciiOpen * OpenRatioLimit && utf8Found && !asciiFound));

  const double asciiPaint = paintMs(ascii);
  const double utf8Paint = paintMs(utf8);
  printResult("encoding-paint-utf8-1000000", utf8Paint, asciiPaint,
              "baseline=ascii-paint rows=" + std::to_string(Rows) + " " + verdict(utf8Paint >= 0 && utf8Paint <= PaintLimitMs));

  // The scan over either file's bytes in memory, on one thread, beside a memchr scan of them.
  for (const auto& [name, path] : {std::pair{"ascii", ascii}, std::pair{"utf8", utf8}}) {
    const FileBytes bytes = readFileBytes(path);
    const double scanMs = medianMs(
        [&] {
          Utf8Scan scan;
          scan.feed(bytes.data.get(), static_cast<size_t>(bytes.size));
          return static_cast<int64_t>(scan.complete());
        },
        21);
    printResult(std::string("encoding-scan-") + name + "-1000000", scanMs, medianMs([&] { return memchrScan(bytes); }, 21),
                "baseline=memchr-scan");
  }
}
