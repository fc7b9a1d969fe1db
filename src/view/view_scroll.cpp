/*
 * Moves the top record or the first column of a view and brings the window in line with it.
 * One-line steps and unclamped sideways pages shift the pixels already drawn, while vertical
 * pages, slider moves and clamped sideways pages repaint everything. All state lives in the slot,
 * where records count from 1, and the host supplies the window's size and does the drawing. A line
 * or column step that finds comments suppressed ends the suppression, and that too needs a full
 * repaint.
 */
#include "view/view_scroll.h"

#include <algorithm>

#include "view/view_host.h"

int windowRows(const ViewHost& host)
{
  return host.windowHeight() / metricsOf(host).lineHeight;
}

int clampTopRecord(const ViewSlot& slot, int64_t topRecord)
{
  // The inner maximum keeps the upper bound at 1 for files of no or one record, so the clamp's
  // bounds never cross. With 10 records a top of 15 becomes 9.
  const int64_t last = std::max<int64_t>(1, int64_t{slot.recordCount} - 1);
  return static_cast<int>(std::clamp<int64_t>(topRecord, 1, last));
}

bool cursorVisible(const ViewSlot& slot)
{
  // The paint writes bottomRecord, so the answer holds for the last painted picture.
  return slot.topRecord <= slot.markRecord && slot.markRecord <= slot.bottomRecord;
}

void setHorizontalBar(const ViewSlot& slot, ViewHost& host)
{
  host.setHorizontalScrollBar(slot.firstColumn, 0, LastScrollColumn);
}

void scrollColumns(int columns, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  host.scrollPixels(columns * m.columnWidth, 0, {m.margin, 0, host.windowWidth(), host.windowHeight()});
}

void scrollLineUp(ViewSlot& slot, ViewHost& host)
{
  // As an index from 0 this is the top record itself. With records 4 to 8 hidden and top 9, n is 5
  // and the new top is 4, the record just before the range.
  const int topIndex = slot.topRecord - 1;
  int n = 1;
  if (slot.has(RecordsHidden) && topIndex == slot.hiddenTo)
    n = slot.hiddenTo - slot.hiddenFrom + 1;
  else if (slot.has(PairCollapsed) && topIndex == slot.collapsedTo)
    n = slot.collapsedTo - slot.collapsedFrom + 1;
  const int64_t top = int64_t{slot.topRecord} - n;
  if (top < 1) {
    // Past the first record: nothing moves. A range that starts at the first record lands here
    // too, and its marker stays on the first line either way.
    slot.topRecord = 1;
    return;
  }
  slot.topRecord = static_cast<int>(top);
  // The picture still lacks the comment records, so shifting it would leave wrong lines on screen.
  if (slot.has(CommentsSuppressed)) {
    slot.set(CommentsSuppressed, false);
    host.invalidateAll();
    return;
  }
  const ViewMetrics m = metricsOf(host);
  const int right = host.windowWidth();
  const int windowTop = host.windowHeight();
  // Heights grow upwards, so the negative distance moves the picture down and frees a line at the
  // top.
  host.scrollPixels(0, -m.lineHeight, {m.margin, 0, right, windowTop});
  // The new first line, with the part of it below its baseline that the old picture cut off.
  host.invalidate({m.margin, windowTop - m.lineHeight - m.descender, right, windowTop});
}

void scrollLineDown(ViewSlot& slot, ViewHost& host)
{
  // With records 4 to 8 hidden and top 5, n is 5 and the new top is 10, the first record after the
  // range.
  int n = 1;
  if (slot.has(RecordsHidden) && slot.topRecord == slot.hiddenFrom + 1)
    n = slot.hiddenTo - slot.hiddenFrom + 1;
  else if (slot.has(PairCollapsed) && slot.topRecord == slot.collapsedFrom + 1)
    n = slot.collapsedTo - slot.collapsedFrom + 1;
  const int before = slot.topRecord;
  slot.topRecord = static_cast<int>(std::min<int64_t>(int64_t{slot.topRecord} + n, slot.recordCount));
  if (clampTopAtEnd(slot, before, host))
    return;
  if (slot.has(CommentsSuppressed)) {
    slot.set(CommentsSuppressed, false);
    host.invalidateAll();
    return;
  }
  const ViewMetrics m = metricsOf(host);
  host.scrollPixels(0, m.lineHeight, {m.margin, 0, host.windowWidth(), host.windowHeight()});
}

bool clampTopAtEnd(ViewSlot& slot, int before, ViewHost& host)
{
  if (slot.topRecord < slot.recordCount)
    return false;
  slot.topRecord = std::max(1, slot.recordCount - 1);
  if (slot.topRecord != before)
    host.invalidateAll();
  return true;
}

void verticalScroll(ViewSlot& slot, LineScroll command, int sliderPosition, ViewHost& host)
{
  const int rows = windowRows(host);
  switch (command) {
  case LineScroll::LineUp:
    scrollLineUp(slot, host);
    return;
  case LineScroll::LineDown:
    scrollLineDown(slot, host);
    return;
  case LineScroll::PageUp:
    // Pages overlap by one line: with 20 rows, top 50 goes up to 31 or down to 69.
    slot.topRecord = static_cast<int>(std::max<int64_t>(1, int64_t{slot.topRecord} - rows + 1));
    break;
  case LineScroll::PageDown:
    slot.topRecord = clampTopRecord(slot, int64_t{slot.topRecord} + rows - 1);
    break;
  case LineScroll::SliderPosition:
    // The bar spans every record; its position is taken whole, never cut to 16 bits.
    slot.topRecord = std::clamp(sliderPosition, 1, std::max(1, slot.recordCount));
    break;
  case LineScroll::Other:
    return;
  }
  host.invalidateAll();
}

void horizontalScroll(ViewSlot& slot, ColumnScroll command, int sliderPosition, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  // A sideways page is half the text columns: 780 pixels of text at 8 per column hold 97, so the
  // page is 48.
  const int page = ((host.windowWidth() - m.margin) / m.columnWidth) / 2;
  switch (command) {
  case ColumnScroll::LineLeft:
  case ColumnScroll::LineRight: {
    const bool left = command == ColumnScroll::LineLeft;
    slot.firstColumn += left ? -1 : 1;
    // A step beyond either limit is only undone, as the picture has not moved.
    if (slot.firstColumn < 0) {
      slot.firstColumn = 0;
    } else if (slot.firstColumn > MaxFirstColumn) {
      slot.firstColumn = MaxFirstColumn;
    } else if (slot.has(CommentsSuppressed)) {
      slot.set(CommentsSuppressed, false);
      host.invalidateAll();
    } else {
      // The text moves against the column: a smaller first column shifts it right.
      scrollColumns(left ? 1 : -1, host);
    }
    break;
  }
  case ColumnScroll::PageLeft:
    slot.firstColumn -= page;
    // After clamping, the real move is shorter than a page, so shifting by a full page would
    // misplace the text.
    if (slot.firstColumn < 0) {
      slot.firstColumn = 0;
      host.invalidateAll();
    } else {
      scrollColumns(page, host);
    }
    break;
  case ColumnScroll::PageRight:
    slot.firstColumn += page;
    if (slot.firstColumn > MaxFirstColumn) {
      slot.firstColumn = MaxFirstColumn;
      host.invalidateAll();
    } else {
      scrollColumns(-page, host);
    }
    break;
  case ColumnScroll::SliderPosition:
    slot.firstColumn = std::clamp(sliderPosition, 0, MaxFirstColumn);
    host.invalidateAll();
    return;
  case ColumnScroll::Other:
    return;
  }
  setHorizontalBar(slot, host);
}
