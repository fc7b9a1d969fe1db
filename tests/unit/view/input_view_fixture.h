#pragma once
// A view in slot 0 over a document made of the given lines, with every program-wide state the
// view reads reset; for the keyboard, mouse and scrolling tests.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/user_settings.h"
#include "document/view_slot.h"
#include "language/isolated_label.h"
#include "language/locate_string.h"
#include "view/view_metrics.h"
#include "fake_view_host.h"
#include "../indexed_lines.h"

class InputViewTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    resetViewSlots();
    resetUserSettings();
    resetIsolatedLabel();
    resetLocateString();
    resetFontDescender();
  }
  void TearDown() override
  {
    RecordBlock::freeChain(ViewSlots[0].firstBlock);
    resetViewSlots();
  }

  // Lines joined with LF; the view at the top with the cursor unset, as a newly opened one.
  // Opening again replaces the document.
  ViewSlot& open(const std::vector<std::string>& lines, int language = 1)
  {
    ViewSlot& slot = ViewSlots[0];
    RecordBlock::freeChain(slot.firstBlock);
    std::memset(static_cast<void*>(&slot), 0, sizeof slot);
    slot.client = &m_buffer;
    EXPECT_TRUE(indexLines(lines, m_buffer, slot));
    slot.buffer = m_buffer.data();
    slot.fileSize = static_cast<int64_t>(m_buffer.size());
    slot.language = language;
    slot.topRecord = 1;
    slot.markColumn = 1;
    slot.markRecord = -1;
    slot.flags2 = InsertMode;
    slot.bottomRecord = std::min(slot.recordCount, 10);
    return slot;
  }

  // A document of `count` records "R1", "R2" ...
  ViewSlot& openNumbered(int count, int language = 1)
  {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i)
      lines.push_back("R" + std::to_string(i));
    return open(lines, language);
  }

  // The view's own coordinates of the middle of column `column` (from 1, on screen) of row `row`.
  int xOfColumn(int displayColumn) const { return 6 + (displayColumn - 1) * 8 + 4; }
  int yOfRow(int row) const { return host.height - (row - 1) * 14 - 7; }

  FakeViewHost host;

private:
  std::string m_buffer;
};
