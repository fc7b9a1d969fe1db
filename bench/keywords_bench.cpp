// Colouring a whole generated C file with the painter's own code: every record walked as the
// paint walks a window (its comment state carried down) and drawn by the record line painter
// (comment span, keywords, branches) into a canvas that only counts what it is given. Beside the
// baseline of reading and splitting the file, and the same split of the bytes in memory.

#include <climits>

#include "bench/bench_support.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "language/language_tables.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/canvas.h"
#include "view/view_metrics.h"
#include "view/view_painter.h"

namespace {

// Keeps nothing of a paint but the number of runs and characters it drew.
class CountingCanvas : public Canvas {
public:
  int64_t runs = 0;
  int64_t characters = 0;

  void drawText(int, int, const char*, int length, int, int, FontVariant) override
  {
    ++runs;
    characters += length;
  }
  void fillRect(int, int, int, int, int) override {}
  void drawVerticalLine(int, int, int, int) override {}
  void drawCaret(int, int, int, int) override {}
  void drawTextRgb(int, int, const char*, int length, uint32_t, uint32_t) override
  {
    ++runs;
    characters += length;
  }
  void fillRectRgb(int, int, int, int, uint32_t) override {}
};

void benchKeywords(int64_t lines)
{
  resetLanguageTables();
  resetUserSettings();
  buildColourTable(UserSettings.colour1);
  const std::string path = generatedCFile(lines);
  FileBytes file = readFileBytes(path);
  ViewSlot& slot = ViewSlots[0];
  if (!loadBenchView(slot, file, 5))  // C
    return;
  slot.markRecord = -1;
  // One window as tall as the file: a single paint draws every record.
  ViewMetrics metrics = currentViewMetrics(UserSettings.TextMarginX + 100 * UserSettings.columnWidth, 0);
  metrics.height = static_cast<int>(std::min<int64_t>(INT_MAX / 2, (slot.recordCount + 1) * int64_t{metrics.lineHeight}));
  const PaintRect all{0, 0, metrics.width, metrics.height};
  CountingCanvas canvas;
  const auto paint = [&] {
    canvas = CountingCanvas{};
    slot.topRecord = 1;
    paintView(slot, canvas, metrics, all, nullptr);
    return canvas.runs;
  };
  paint();  // the comment classes are worked out once, as the first paint of a view does
  const double tavixMs = medianMs(paint, 5);
  const double baselineMs = medianMs([&] { return memchrBaseline(path); }, 5);
  const double scanMs = medianMs([&] { return memchrScan(file); }, 5);
  paint();
  printResult("keywords-" + std::to_string(lines), tavixMs, baselineMs,
              scanFields(tavixMs, scanMs) + " runs=" + std::to_string(canvas.runs) +
                  " characters=" + std::to_string(canvas.characters) + " bottom=" + std::to_string(slot.bottomRecord));
  unloadBenchView(slot);
  releaseRecordClasses();
}

} // namespace

void runKeywordBenchmarks()
{
  benchKeywords(1000000);
}
