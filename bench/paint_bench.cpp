// Painting a full 60-line, 100-column window of a generated 5M-line C file at its first and at
// its last record, through the Qt canvas into an offscreen image, beside the baseline of
// drawing the same 60 records as plain text with one call a line.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>

#include "settings/user_settings.h"
#include "bench/bench_support.h"
#include "bench/plain_text_paint.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "settings/code_page_437.h"
#include "view/qt/view_renderer.h"

namespace {

constexpr int Rows = 60;
constexpr int Columns = 100;

void benchPaint(const std::string& name, ViewSlot& slot, int32_t topRecord, QImage& image, ViewRenderer& renderer)
{
  slot.topRecord = topRecord;
  const QRect all = image.rect();
  const auto tavix = [&] {
    QPainter painter(&image);
    renderer.paintInto(painter, image.size(), 0, all);
    return static_cast<int64_t>(slot.bottomRecord);
  };
  tavix();  // fonts are chosen by the first paint
  const double tavixMs = medianMs(tavix, 101);
  const double baselineMs = medianMs([&] { return plainTextPaint(slot, image, Rows); }, 101);
  printResult(name, tavixMs, baselineMs, "top=" + std::to_string(topRecord) + " rows=" + std::to_string(Rows));
}

} // namespace

void runPaintBenchmarks()
{
  ensureGuiApplication();
  const int64_t lines = 5000000;
  const FileBytes file = readFileBytes(generatedCFile(lines));
  resetUserSettings();
  ViewSlot& slot = ViewSlots[0];
  if (!loadBenchView(slot, file, 5))  // C
    return;
  slot.markRecord = -1;
  QImage image(UserSettings.TextMarginX + Columns * UserSettings.columnWidth, Rows * UserSettings.lineHeight,
               QImage::Format_RGB32);
  ViewRenderer renderer;
  benchPaint("paint-top-5000000", slot, 1, image, renderer);
  benchPaint("paint-end-5000000", slot, slot.recordCount - Rows + 1, image, renderer);
  unloadBenchView(slot);
}
