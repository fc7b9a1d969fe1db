/*
 * Runs the painter over a few records held in memory and keeps what it draws as a list of canvas
 * calls. A test calls load, adjusts slot or the global UserSettings, calls paint, then reads rows
 * back through line or glyphs. Since load replaces the whole slot, slot changes made before it are
 * lost. Settings and language tables are global, so they are reset around each test.
 */
#pragma once
// A view over a few records, painted into a recording canvas, for the painting tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/user_settings.h"
#include "document/record_index.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/keyword_table.h"
#include "language/language_tables.h"
#include "language/locate_string.h"
#include "view/recording_canvas.h"
#include "view/view_metrics.h"
#include "view/view_painter.h"
#include "../indexed_lines.h"

class PaintTest : public ::testing::Test {
public:
  // One character as it ends up on the screen.
  struct Glyph {
    char c = 0;
    int colour = 0;
    int background = 0;
    FontVariant font = FontVariant::Normal;
  };

protected:
  void SetUp() override
  {
    resetUserSettings();
    resetLanguageTables();
    resetLocateString();
    resetIsolatedLabel();
    metrics.lineHeight = 14;
    metrics.columnWidth = 8;
    metrics.margin = 6;
    metrics.descender = 3;
    // The margin of 6 plus 100 columns of 8.
    metrics.width = 806;
    metrics.height = 140;  // ten rows
  }

  void TearDown() override
  {
    RecordBlock::freeChain(slot.firstBlock);
    resetLanguageTables();
    resetLocateString();
    resetUserSettings();
  }

  void load(const std::vector<std::string>& records, int language)
  {
    // Freed first, since the next statement overwrites the slot's pointer to the chain.
    RecordBlock::freeChain(slot.firstBlock);
    slot = ViewSlot{};
    slot.language = language;
    slot.topRecord = 1;
    slot.markRecord = -1;
    EXPECT_TRUE(indexLines(records, buffer, slot));
  }

  bool paint() { return paint(PaintRect{0, 0, metrics.width, metrics.height}); }
  bool paint(const PaintRect& update)
  {
    // After a second paint, the readers must see that paint alone.
    canvas.calls.clear();
    return paintView(slot, canvas, metrics, update, &caret);
  }

  int baseline(int row) const { return metrics.baselineOfRow(row); }
  std::string line(int row) const { return canvas.lineText(baseline(row)); }

  // The characters drawn on a row, placed by their x on the column grid.
  std::vector<Glyph> glyphs(int row) const
  {
    std::vector<Glyph> found;
    for (const CanvasCall& call : canvas.textOn(baseline(row))) {
      for (size_t i = 0; i < call.text.size(); ++i) {
        // With margin 6 and width 8, a call at x 38 starts at index 4. A later call on the same
        // column replaces the earlier glyph; skipped columns keep a default Glyph.
        const size_t index = static_cast<size_t>((call.x - metrics.margin) / metrics.columnWidth) + i;
        if (found.size() <= index)
          found.resize(index + 1);
        found[index] = Glyph{call.text[i], call.colour, call.background, call.font};
      }
    }
    return found;
  }

  std::string buffer;
  ViewSlot slot{};
  ViewMetrics metrics;
  RecordingCanvas canvas;
  CaretPlace caret;
};
