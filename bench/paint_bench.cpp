// Painting a full 60-line, 100-column window of a generated 5M-line C file at its first and at
// its last record, through the Qt canvas into an offscreen image, beside the baseline of
// drawing the same 60 records as plain text with one call a line. The file is opened as the
// program opens it, and the first paint at each place is printed apart (cold_ms): the first
// paint at the end, right after the open, must take at most 10 ms more than the later ones.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "settings/user_settings.h"
#include "bench/bench_support.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/record_loader.h"
#include "language/language_tables.h"
#include "document/view_slot.h"
#include "settings/code_page_437.h"
#include "view/qt/view_renderer.h"

namespace {

constexpr int Rows = 60;
constexpr int Columns = 100;

constexpr double ColdAllowanceMs = 10;

void benchPaint(const std::string& name, ViewSlot& slot, int32_t topRecord, QImage& image, ViewRenderer& renderer,
                bool limited)
{
  slot.topRecord = topRecord;
  const QRect all = image.rect();
  const auto tavix = [&] {
    QPainter painter(&image);
    renderer.paintInto(painter, image.size(), 0, all);
    return static_cast<int64_t>(slot.bottomRecord);
  };
  const double coldMs = medianMs(tavix, 1);
  const double tavixMs = medianMs(tavix, 101);
  const double baselineMs = medianMs([&] { return plainTextPaint(slot, image, Rows); }, 101);
  printResult(name, tavixMs, baselineMs,
              "cold_ms=" + formatFixed(coldMs, 3) + " top=" + std::to_string(topRecord) + " rows=" +
                  std::to_string(Rows) + (limited ? " " + verdict(coldMs <= tavixMs + ColdAllowanceMs) : ""));
}

} // namespace

void runPaintBenchmarks()
{
  ensureGuiApplication();
  const int64_t lines = 5000000;
  resetUserSettings();
  resetLanguageTables();
  LoadedRecords loaded = openFileLikeTheProgram(generatedCFile(lines), 5);
  ViewSlot& slot = ViewSlots[0];
  if (loaded.firstBlock == nullptr)
    return;
  showLoadedRecords(slot, loaded, 5);  // C
  slot.markRecord = -1;
  QImage image(UserSettings.TextMarginX + Columns * UserSettings.columnWidth, Rows * UserSettings.lineHeight,
               QImage::Format_RGB32);
  ViewRenderer renderer;
  // The first paint at the top chooses the fonts, as a view's first paint does.
  benchPaint("paint-top-5000000", slot, 1, image, renderer, false);
  benchPaint("paint-end-5000000", slot, slot.recordCount - Rows + 1, image, renderer, true);
  loaded.release();
  resetViewSlots();
  releaseRecordClasses();
}
