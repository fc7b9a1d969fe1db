// A folded view costs what a plain one does: a paint with comment suppression on over a
// generated 5M-line C file whose middle 4M lines are comments, the window's top on the first
// comment record so that one marker line stands for the whole run and the records after it fill
// the window; and a hit test on the last line of a window whose hidden range holds 4M records,
// with the row lookup that the widget makes on every mouse move.
// Beside the baselines of the same work on the view with nothing folded.

#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "bench/bench_support.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "view/display_line.h"
#include "view/hit_test.h"
#include "view/qt/view_renderer.h"
#include "view/view_metrics.h"

namespace {

constexpr int Rows = 60;
constexpr int Columns = 100;
constexpr int64_t Lines = 5000000;
constexpr int32_t RunFirst = 500001;  // record numbers of the comment run and the hidden range
constexpr int32_t RunLast = 4500000;

// 5M CR LF lines of 38 bytes: code around a middle of comment lines.
std::string generatedFoldedFile()
{
  const std::string path =
      (std::filesystem::temp_directory_path() / ("tavix-bench-folded-" + std::to_string(Lines) + ".c")).string();
  if (std::filesystem::exists(path))
    return path;
  static const char* const code[] = {
      "    if (count > limit) return -1;", "    total = total + value * 3;", "  for (i = 0; i < n; i++) {",
      "  }", "int compute(int value, int limit)", "    while (x != 0) x = next(x);",
  };
  std::string text;
  text.reserve(static_cast<size_t>(Lines) * 38);
  for (int64_t i = 1; i <= Lines; ++i) {
    std::string line = i >= RunFirst && i <= RunLast ? "    /* keep the total in range */" : code[i % 6];
    line.resize(36, ' ');
    text += line;
    text += "\r\n";
  }
  std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

} // namespace

void runFoldedViewBenchmarks()
{
  ensureGuiApplication();
  buildColourTable(UserSettings.colour1);
  const FileBytes file = readFileBytes(generatedFoldedFile());
  resetUserSettings();
  ViewSlot& slot = ViewSlots[0];
  if (!loadBenchView(slot, file, 5))  // C
    return;
  slot.markRecord = -1;

  QImage image(UserSettings.TextMarginX + Columns * UserSettings.columnWidth, Rows * UserSettings.lineHeight,
               QImage::Format_RGB32);
  ViewRenderer renderer;
  const QRect all = image.rect();
  const auto paint = [&] {
    QPainter painter(&image);
    renderer.paintInto(painter, image.size(), 0, all);
    return static_cast<int64_t>(slot.bottomRecord);
  };

  // Suppressed: the first paint works out the comment classes down to the window, once.
  slot.topRecord = RunFirst;
  slot.set(CommentsSuppressed, true);
  const double firstMs = medianMs(paint, 1);
  const double suppressedMs = medianMs(paint, 101);
  const int32_t bottom = slot.bottomRecord;
  slot.set(CommentsSuppressed, false);
  slot.topRecord = RunLast + 1;
  paint();
  const double plainMs = medianMs(paint, 101);
  printResult("paint-suppressed-" + std::to_string(Lines), suppressedMs, plainMs,
              "first_paint_ms=" + formatFixed(firstMs, 1) + " top=" + std::to_string(RunFirst) +
                  " bottom=" + std::to_string(bottom) + " rows=" + std::to_string(Rows));

  // Hidden: a click on the window's last line, below the marker of 4M records.
  const ViewMetrics metrics = currentViewMetrics(image.width(), image.height());
  const int x = metrics.characterX(3);
  // The lowest point of the last line that a click reaches (below it lies the dead border).
  const int y = metrics.baselineOfRow(Rows) + metrics.lineHeight / 2;
  int32_t clicked = 0;
  const auto click = [&] {
    const auto hit = hitTest(slot, x, y, metrics);
    clicked = hit ? hit->recordNumber : 0;
    return static_cast<int64_t>(clicked);
  };
  slot.topRecord = RunFirst - 10;
  slot.set(RecordsHidden, true);
  slot.hiddenFrom = RunFirst - 1;
  slot.hiddenTo = RunLast - 1;
  const double hiddenMs = medianMs(click, 1001);
  const int32_t hiddenRecord = clicked;
  // What the widget asks on every mouse move: the row of the cursor's record, here the last one.
  const double rowLookupMs = medianMs([&] { return windowRowOfRecord(slot, hiddenRecord, Rows).value_or(0); }, 1001);
  slot.set(RecordsHidden, false);
  const double plainHitMs = medianMs(click, 1001);
  printResult("hittest-hidden-" + std::to_string(Lines), hiddenMs, plainHitMs,
              "top=" + std::to_string(slot.topRecord) + " row=" + std::to_string(Rows) +
                  " record=" + std::to_string(hiddenRecord) + " row_lookup_ms=" + formatFixed(rowLookupMs, 3));

  RecordBlock::freeChain(slot.firstBlock);
  releaseRecordClasses();
  resetViewSlots();
}
