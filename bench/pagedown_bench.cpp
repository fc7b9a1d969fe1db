// Page Down through a generated 1,000,000-line C file, each key followed by the paint it asks
// for: the view logic's key, then a full paint of a 60-line, 100-column window through the Qt
// canvas into an offscreen image. Beside the baseline of the same keys each followed by drawing
// the window's records as plain text, one call a line.

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "settings/code_page_437.h"
#include "bench/bench_support.h"
#include "bench/bench_view_host.h"
#include "bench/page_down_timing.h"
#include "bench/plain_text_paint.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "view/qt/view_renderer.h"
#include "view/view_keys.h"

namespace {

using BenchHost = RepaintTrackingHost;

// Median over `keys` Page Down keys, each followed by `paint`, from the first record.
double medianOfKeys(ViewSlot& slot, BenchHost& host, int keys, const std::function<void()>& paint, double* worst)
{
  slot.topRecord = 1;
  return medianPageDownMs(slot, host, keys, paint, worst);
}

void benchPageDown(int64_t lines, int keys)
{
  const std::string path = generatedCFile(lines);
  FileBytes file = readFileBytes(path);
  ViewSlot& slot = ViewSlots[0];
  slot = ViewSlot{};
  slot.client = &slot;
  slot.buffer = file.data.get();
  slot.fileSize = file.size;
  slot.language = 5;
  slot.topRecord = 1;
  slot.markRecord = 1;
  slot.markColumn = 1;
  buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount);

  BenchHost host;
  QImage image(host.width, host.height, QImage::Format_RGB32);
  ViewRenderer renderer;
  const QRect whole(0, 0, host.width, host.height);
  double worst = 0;
  const double median = medianOfKeys(
      slot, host, keys,
      [&] {
        QPainter painter(&image);
        renderer.paintInto(painter, image.size(), 0, whole);
      },
      &worst);
  const int reached = slot.topRecord;
  const double baselineMs =
      medianOfKeys(slot, host, keys, [&] { plainTextPaint(slot, image, host.height / 14); }, nullptr);
  RecordBlock::freeChain(slot.firstBlock);
  slot = ViewSlot{};
  printResult("pagedown-" + std::to_string(lines), median, baselineMs,
              "keys=" + std::to_string(keys) + " max_ms=" + formatFixed(worst, 3) + " top_record=" +
                  std::to_string(reached));
}

} // namespace

void runPageDownBenchmarks()
{
  ensureGuiApplication();
  buildColourTable(UserSettings.colour1);
  benchPageDown(1000000, 1000);
}
