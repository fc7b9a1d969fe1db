// Typing in the middle of a generated 1,000,000-line C file: 1,000 characters and 1,000 Enter
// keys, each followed by the repaint it asks for (the band of the cursor's line for a character,
// the window from the cursor's row down for Enter) through the Qt canvas into an offscreen
// image. Each kind of key apart, beside the baseline of the same keys each followed by drawing
// the rows of what they asked to repaint as plain text, one call a line: a character's band, or
// the window from the cursor's row down for Enter.

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "bench/bench_support.h"
#include "bench/bench_view_host.h"
#include "bench/plain_text_paint.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/editing.h"
#include "view/qt/view_renderer.h"

namespace {

// A window of the benchmark's size that keeps the rectangle the logic asked to repaint.
class TypingHost : public BenchViewHost {
public:
  std::optional<QRect> dirty;

  void add(const QRect& rect) { dirty = dirty ? dirty->united(rect) : rect; }
  void invalidate(const ViewRect& r) override
  {
    if (!r.empty())
      add(QRect(r.left, height - r.top, r.right - r.left, r.top - r.bottom));
  }
  void invalidateAll() override { add(QRect(0, 0, width, height)); }
  void scrollPixels(int, int, const ViewRect&) override { invalidateAll(); }
};

constexpr int32_t Middle = 500000;

// Median over `keys` characters then `keys` Enter keys from the middle of the file, each followed
// by `paint` of what it asked to repaint. The cursor goes down a record after every 40
// characters, and the window follows the cursor, as the arrow keys would make it.
struct TypingTimes {
  double characters = 0;  // the median of the characters
  double enters = 0;      // and of the Enter keys
  double worstCharacter = 0;
  double worstEnter = 0;
};

double medianOf(std::vector<double> times)
{
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

TypingTimes timeTyping(ViewSlot& slot, TypingHost& host, int keys, const std::function<void(const QRect&)>& paint)
{
  slot.topRecord = Middle;
  slot.bottomRecord = Middle + 59;
  slot.markRecord = slot.markEndRecord = Middle + 10;
  slot.markColumn = slot.markEndColumn = 5;
  std::vector<double> times;
  times.reserve(static_cast<size_t>(keys) * 2);
  for (int i = 0; i < 2 * keys; ++i) {
    const bool enter = i >= keys;
    if (!enter && i % 40 == 39) {
      ++slot.markRecord;
      slot.markColumn = 5;
    }
    if (slot.markRecord > slot.topRecord + 40) {
      slot.topRecord = slot.markRecord - 10;
      slot.bottomRecord = slot.topRecord + 59;
    }
    times.push_back(medianMs(
        [&] {
          host.dirty.reset();
          if (enter)
            splitRecord(slot, host);
          else
            typeCharacter(slot, static_cast<uint8_t>('a' + i % 26), host);
          if (host.dirty)
            paint(*host.dirty);
          return static_cast<int64_t>(slot.markColumn);
        },
        1));
  }
  TypingTimes result;
  result.characters = medianOf(std::vector<double>(times.begin(), times.begin() + keys));
  result.enters = medianOf(std::vector<double>(times.begin() + keys, times.end()));
  result.worstCharacter = *std::max_element(times.begin(), times.begin() + keys);
  result.worstEnter = *std::max_element(times.begin() + keys, times.end());
  return result;
}

struct TypingFile {
  FileBytes file;
  ViewSlot& slot = ViewSlots[0];

  explicit TypingFile(const std::string& path) : file(readFileBytes(path))
  {
    slot = ViewSlot{};
    slot.client = &slot;
    slot.buffer = file.data.get();
    slot.fileSize = file.size;
    slot.language = 5;
    slot.flags2 = InsertMode;
    buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount);
  }
  ~TypingFile()
  {
    RecordBlock::freeChain(slot.firstBlock);
    EditPoolBlock::freeChain(slot.editPool);
    releaseRecordClasses();
    slot = ViewSlot{};
  }
};

void benchTyping(int64_t lines, int keys)
{
  const std::string path = generatedCFile(lines);
  TypingHost host;
  QImage image(host.width, host.height, QImage::Format_RGB32);
  ViewRenderer renderer;
  TypingTimes tavix;
  int32_t records = 0;
  {
    TypingFile typed(path);
    tavix = timeTyping(typed.slot, host, keys, [&](const QRect& rect) {
      QPainter painter(&image);
      renderer.paintInto(painter, image.size(), 0, rect);
    });
    records = typed.slot.recordCount;
  }
  TypingTimes baseline;
  {
    TypingFile typed(path);
    baseline = timeTyping(typed.slot, host, keys, [&](const QRect& rect) {
      const int H = UserSettings.lineHeight;
      const int first = std::max(0, rect.top() / H);
      const int last = std::min(host.height / H - 1, rect.bottom() / H);
      plainTextPaint(typed.slot, image, last - first + 1, first);
    });
  }
  TypingTimes logic;
  {
    TypingFile typed(path);
    logic = timeTyping(typed.slot, host, keys, [](const QRect&) {});
  }
  printResult("type-char-" + std::to_string(lines), tavix.characters, baseline.characters,
              "keys=" + std::to_string(keys) + " logic_ms=" + formatFixed(logic.characters, 3) +
                  " max_ms=" + formatFixed(tavix.worstCharacter, 3));
  printResult("type-enter-" + std::to_string(lines), tavix.enters, baseline.enters,
              "keys=" + std::to_string(keys) + " logic_ms=" + formatFixed(logic.enters, 3) +
                  " max_ms=" + formatFixed(tavix.worstEnter, 3) + " records=" + std::to_string(records));
}

} // namespace

void runTypingBenchmarks()
{
  ensureGuiApplication();
  buildColourTable(UserSettings.colour1);
  benchTyping(1000000, 1000);
}
