#include "view/view_mouse.h"

#include <algorithm>
#include <cstring>

#include "settings/user_settings.h"
#include "language/character_tables.h"
#include "language/file_type_list.h"
#include "language/isolated_label.h"
#include "language/locate_string.h"
#include "language/navigation_entry.h"
#include "view/display_line.h"
#include "view/hiding.h"
#include "view/hit_test.h"
#include "view/select_area.h"
#include "view/view_host.h"
#include "view/view_keys.h"
#include "view/view_scroll.h"

namespace {

bool labelIs(const char* opener, int length)
{
  return IsolatedLabel.length == length && std::memcmp(IsolatedLabel.text, opener, static_cast<size_t>(length)) == 0;
}

// Whether the isolated label opens a block that a double click collapses in `language`.
bool labelOpensPair(int language)
{
  if (!IsolatedLabel.usable())
    return false;
  switch (language) {
  case 3: return labelIs("BEGIN", 5) || labelIs("begin", 5);
  case 4: return labelIs("DO", 2) || labelIs("do", 2) || labelIs("BEGIN", 5) || labelIs("begin", 5);
  case 5: return IsolatedLabel.text[0] == '{';
  default: return false;
  }
}

// The record on window row `row` (from 0 at the top) under the rules painting follows; a row
// below the last record gives the last record, as a click there would.
int recordOnRow(const ViewSlot& slot, int row)
{
  int32_t index = slot.recordCount - 1;
  DisplayRowWalker walker(slot);
  DisplayRow shown;
  for (int rowNumber = 0; walker.next(shown); ++rowNumber) {
    if (rowNumber == row) {
      index = std::min(shown.recordIndex, slot.recordCount - 1);
      break;
    }
  }
  return std::max(1, index + 1);
}

} // namespace

bool outsideText(int y, int windowHeight, int lineHeight)
{
  return y < lineHeight / 2 || y > windowHeight - lineHeight / 2;
}

void button1Down(ViewSlot& slot, int x, int y, bool ctrl, ViewHost& host)
{
  host.activateFrame();
  slot.set(ButtonDown, true);
  const std::optional<HitResult> hit = hitTest(slot, x, y, metricsOf(host));
  if (!hit)
    return;
  slot.cursorX = hit->px;
  slot.cursorY = hit->py;
  slot.markRecord = slot.markEndRecord = hit->recordNumber;
  slot.markColumn = slot.markEndColumn = hit->column;
  slot.labelRecord = hit->recordNumber - 1;
  slot.set(AreaMarked, false);
  const int shownByte = hit->column - hit->firstByte;
  if (shownByte > 0 && shownByte <= hit->length && isolateLabel(hit->text, hit->length, shownByte))
    slot.labelColumn = hit->column;
  // Every occurrence of the new label is marked.
  host.invalidateAll();
  if (ctrl) {
    // A Ctrl+click on a marker line places the cursor there, but opens nothing to edit.
    if (editLineMayOpen(slot, host))
      host.openEditLineDialog();
    slot.set(ButtonDown, false);
  }
}

DragState mouseMove(ViewSlot& slot, int x, int y, ViewHost& host)
{
  if (!slot.has(ButtonDown)) {
    host.captureMouse(false);
    host.setPointer(ViewPointer::Arrow);
    return DragState::Idle;
  }
  host.setPointer(ViewPointer::Drag);
  host.captureMouse(true);
  const ViewMetrics m = metricsOf(host);
  const std::optional<HitResult> hit = hitTest(slot, x, y, m);
  // Records were hidden while the button was down: the drag no longer extends.
  if (slot.markRecord < 0)
    return DragState::Idle;
  if (hit) {
    slot.markEndColumn = hit->column;
    slot.markEndRecord = hit->recordNumber;
    ViewRect band{m.margin, 0, m.width, 0};
    if (slot.cursorY >= hit->py) {
      band.bottom = hit->py - m.descender;
      band.top = slot.cursorY + m.lineHeight;
    } else {
      band.bottom = slot.cursorY - m.descender - m.lineHeight;
      band.top = hit->py + m.lineHeight;
    }
    slot.cursorY = hit->py;
    slot.cursorX = hit->px;
    if (slot.markRecord > 0 && !selectAreaEmpty(slot)) {
      slot.set(AreaMarked, true);
      host.invalidate(band);
    } else {
      host.captureMouse(false);
    }
    return DragState::Idle;
  }
  return outsideText(y, m.height, m.lineHeight) ? DragState::AutoScroll : DragState::Idle;
}

bool autoScrollStep(ViewSlot& slot, int y, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  const int H = m.lineHeight;
  const int T = m.height;
  if (!slot.has(ButtonDown) || slot.markRecord < 0 || !outsideText(y, T, H))
    return false;
  const bool below = y < H / 2;
  const int before = slot.topRecord;
  slot.topRecord += below ? 1 : -1;
  if (clampTopAtEnd(slot, before, host))
    return false;
  if (slot.topRecord < 1) {
    slot.topRecord = 1;
    return false;
  }
  const ViewRect window{0, 0, m.width, T};
  // The end goes to the row under the pointer, held to the rows the window shows whole: however
  // far above or below the pointer goes, the end stays on the first or the last line on screen.
  const int rows = std::max(1, T / H);
  const int row = static_cast<int>(std::clamp<int64_t>((int64_t{T} - y) / H, 0, rows - 1));
  ViewRect band{0, 0, m.width, 0};
  slot.cursorY = y;
  if (below) {
    host.scrollPixels(0, H, window);
    band.bottom = 0;
    // The last two whole lines, which reach above 2 H when the window is not a whole number of
    // lines high.
    band.top = std::max(2 * H, m.bandTop(m.baselineOfRow(std::max(1, rows - 1))));
  } else {
    host.scrollPixels(0, -H, window);
    band.bottom = T - 2 * H - m.descender;
    band.top = T;
  }
  // An end that jumped to the edge from further in (the pointer left the text fast) changes
  // every line it passed: the band reaches back to the old end's line, or across the window
  // when that line is no longer on it.
  const int oldEnd = slot.markEndRecord;
  slot.markEndRecord = recordOnRow(slot, row);
  const std::optional<int> oldRow = windowRowOfRecord(slot, oldEnd, rows);
  if (below) {
    if (oldRow)
      band.top = std::max(band.top, m.bandTop(m.baselineOfRow(*oldRow)));
    else if (oldEnd < slot.topRecord)
      band.top = T;
  } else {
    if (oldRow)
      band.bottom = std::min(band.bottom, m.bandBottom(m.baselineOfRow(*oldRow)));
    else if (oldEnd >= slot.topRecord)
      band.bottom = 0;
  }
  slot.set(AreaMarked, true);
  host.invalidate(band);
  return true;
}

void button1Up(ViewSlot& slot, int x, int y, ViewHost& host)
{
  slot.set(ButtonDown, false);
  host.captureMouse(false);
  host.setPointer(ViewPointer::Arrow);
  if (slot.markRecord < 0)
    return;
  const std::optional<HitResult> hit = hitTest(slot, x, y, metricsOf(host));
  if (!hit)
    return;
  slot.markEndColumn = hit->column;
  slot.markEndRecord = hit->recordNumber;
  orderEnds(slot);
  if (!selectAreaEmpty(slot)) {
    slot.set(AreaMarked, true);
    host.invalidateAll();
  }
}

DoubleClickAction doubleClick(ViewSlot& slot, ViewHost& host)
{
  if (UserSettings.include != 0) {
    if (slot.labelRecord < 0 || slot.labelRecord >= slot.recordCount)
      return DoubleClickAction::Nothing;
    if (openIncludeFile(slotIndexOf(slot), slot.labelRecord))
      return DoubleClickAction::Include;
  }
  if (slot.has(PairCollapsed) && slot.labelRecord == slot.collapsedFrom) {
    slot.set(PairCollapsed, false);
    host.invalidateAll();
    return DoubleClickAction::Restore;
  }
  if (!slot.has(PairCollapsed) && labelOpensPair(slot.language)) {
    host.setPointer(ViewPointer::Wait);
    collapsePair(slot, host);
    host.setPointer(ViewPointer::Arrow);
    return DoubleClickAction::Collapse;
  }
  if (slot.language >= 1 && slot.language <= 6) {
    host.setPointer(ViewPointer::Wait);
    expandLabel(slot.client);
    host.setPointer(ViewPointer::Arrow);
    return DoubleClickAction::Expand;
  }
  return DoubleClickAction::Nothing;
}

void button2Click(ViewSlot& slot, bool ctrl, ViewHost& host)
{
  if (!IsolatedLabel.usable())
    return;
  const int length = IsolatedLabel.length;
  if (ctrl) {
    upperCaseCopy(IsolatedLabel.text, length, LocateString.text, LocateStringSize);
    LocateString.caseSensitive = false;
  } else {
    std::memcpy(LocateString.text, IsolatedLabel.text, static_cast<size_t>(length));
    LocateString.caseSensitive = true;
  }
  LocateString.length = length;
  clearColumnOne();
  if (locateNext(slotIndexOf(slot)))
    host.invalidateAll();
}

void dropFiles(const std::vector<std::string>& fileNames, ViewHost& host)
{
  for (const std::string& name : fileNames)
    host.openFile(name, languageOfOpenedFile(name));
}
