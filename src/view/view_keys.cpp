#include "view/view_keys.h"

#include <algorithm>

#include "document/document_host.h"
#include "language/navigation_entry.h"
#include "view/cursor_columns.h"
#include "view/editing.h"
#include "view/hiding.h"
#include "view/undo_keys.h"
#include "view/navigation_keys.h"
#include "settings/user_settings.h"
#include "view/display_line.h"
#include "view/select_area.h"
#include "view/view_host.h"
#include "view/view_scroll.h"

namespace {

bool builtInLanguage(const ViewSlot& slot)
{
  return slot.language >= 1 && slot.language <= 6;
}

// The band of the line whose baseline is `baseline`, from the margin to the right edge.
ViewRect lineBand(const ViewMetrics& m, int baseline)
{
  // The fields run left, bottom, right, top with y upwards: baseline 86 with descender 3 and line
  // height 14 gives a band from 83 to 97.
  return {m.margin, m.bandBottom(baseline), m.width, m.bandTop(baseline)};
}

// Baseline of the line that record `recordNumber` stands on (or is folded into) while any of
// that line shows: a line cut by the window's bottom edge changes on screen as much as a whole
// one, and the end's column does not decide whether its line changed.
std::optional<int> shownBaseline(const ViewSlot& slot, int recordNumber, const ViewMetrics& m)
{
  const std::optional<int> row = windowRowOfRecord(slot, recordNumber, m.rowCount());
  if (!row)
    return std::nullopt;
  return m.baselineOfRow(*row);
}

// Serves extendUp and extendDown with step -1 or 1. The old end's baseline has to be read before
// markEndRecord moves, or the line it leaves could not be repainted. The end is held to
// 1..recordCount, and to 1 when there are no records; markRecord, the fixed end, is left alone.
void extendVertically(ViewSlot& slot, int step, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  const std::optional<int> before = shownBaseline(slot, slot.markEndRecord, m);
  slot.markEndRecord = std::clamp(slot.markEndRecord + step, 1, std::max(1, slot.recordCount));
  slot.set(AreaMarked, true);
  const std::optional<int> after = shownBaseline(slot, slot.markEndRecord, m);
  // The lines of both ends change and those between them. An end off screen lies next to the
  // other one, so only the line of the end that shows changes then.
  if (!before && !after)
    return;
  const int low = std::min(before.value_or(*after), after.value_or(*before));
  const int high = std::max(before.value_or(*after), after.value_or(*before));
  // The top goes a descender beyond the upper line's band. With line height 14, descender 3 and
  // baselines 58 and 72, the area is 55 to 86, while the upper line ends at 83.
  host.invalidate({m.margin, low - m.descender, m.width, high + m.lineHeight});
}

// After an up or down move: the cursor stands on the character at screen column `screen` of
// its new record, which need not be the same byte column.
void keepScreenColumn(ViewSlot& slot, int screen)
{
  if (slot.textEncoding() != TextEncoding::Utf8)
    return;
  const int column = byteColumnAt(slot, slot.markRecord, screen);
  if (slot.markEndColumn == slot.markColumn)
    slot.markEndColumn = column;
  slot.markColumn = column;
}

} // namespace

// The slot must be an element of ViewSlots itself, since the index is a pointer difference; a copy
// would give a meaningless number.
int slotIndexOf(const ViewSlot& slot)
{
  return static_cast<int>(&slot - ViewSlots);
}

void halfPageUp(ViewSlot& slot, ViewHost& host)
{
  // With 25 rows the division gives 12: top record 30 becomes 18, and 5 is held at 1.
  slot.topRecord = std::max(1, slot.topRecord - windowRows(host) / 2);
  host.invalidateAll();
}

void halfPageDown(ViewSlot& slot, ViewHost& host)
{
  // The sum is formed in 64 bits so that it cannot overflow before clampTopRecord limits it.
  slot.topRecord = clampTopRecord(slot, int64_t{slot.topRecord} + windowRows(host) / 2);
  host.invalidateAll();
}

void showFirstRecord(ViewSlot& slot, ViewHost& host)
{
  slot.topRecord = 1;
  host.invalidateAll();
}

void showLastRecord(ViewSlot& slot, ViewHost& host)
{
  // An empty file has no last record, and the top record must not fall below 1.
  slot.topRecord = std::max(1, slot.recordCount);
  host.invalidateAll();
}

void cursorUp(ViewSlot& slot, ViewHost& host)
{
  // Record 0 means no cursor; the count does not run on below it.
  const int screen = screenColumn(slot, slot.markRecord, slot.markColumn);
  if (slot.markRecord > 0)
    --slot.markRecord;
  slot.markEndRecord = slot.markRecord;
  keepScreenColumn(slot, screen);
  if (slot.markRecord >= slot.topRecord)
    host.invalidateCursorStrip();
  else
    scrollLineUp(slot, host);
}

void cursorDown(ViewSlot& slot, ViewHost& host)
{
  const int screen = screenColumn(slot, slot.markRecord, slot.markColumn);
  ++slot.markRecord;
  slot.markEndRecord = slot.markRecord;
  keepScreenColumn(slot, screen);
  const ViewMetrics m = metricsOf(host);
  if (int64_t{slot.markRecord - slot.topRecord} * m.lineHeight < m.height)
    host.invalidateCursorStrip();
  else
    scrollLineDown(slot, host);
}

void cursorLeft(ViewSlot& slot, ViewHost& host)
{
  slot.markColumn = stepColumn(slot, slot.markRecord, slot.markColumn, -1);
  slot.markEndColumn = slot.markColumn;
  if (screenColumn(slot, slot.markRecord, slot.markColumn) > slot.firstColumn) {
    host.invalidateCursorStrip();
    return;
  }
  if (--slot.firstColumn < 0) {
    slot.firstColumn = 0;
    slot.markColumn = slot.markEndColumn = 1;
  } else if (slot.has(CommentsSuppressed)) {
    slot.set(CommentsSuppressed, false);
    host.invalidateAll();
  } else {
    scrollColumns(1, host);
  }
  setHorizontalBar(slot, host);
}

void cursorRight(ViewSlot& slot, ViewHost& host)
{
  slot.markColumn = stepColumn(slot, slot.markRecord, slot.markColumn, 1);
  slot.markEndColumn = slot.markColumn;
  const ViewMetrics m = metricsOf(host);
  if ((screenColumn(slot, slot.markRecord, slot.markColumn) - slot.firstColumn) * m.columnWidth < m.width) {
    host.invalidateCursorStrip();
    return;
  }
  if (++slot.firstColumn > MaxFirstColumn) {
    slot.firstColumn = MaxFirstColumn;
  } else if (slot.has(CommentsSuppressed)) {
    slot.set(CommentsSuppressed, false);
    host.invalidateAll();
  } else {
    scrollColumns(-1, host);
  }
  setHorizontalBar(slot, host);
}

void extendUp(ViewSlot& slot, ViewHost& host)
{
  extendVertically(slot, -1, host);
}

void extendDown(ViewSlot& slot, ViewHost& host)
{
  extendVertically(slot, 1, host);
}

void extendLeft(ViewSlot& slot, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  slot.markEndColumn = std::max(1, stepColumn(slot, slot.markEndRecord, slot.markEndColumn, -1));
  slot.set(AreaMarked, true);
  if (const std::optional<int> baseline = shownBaseline(slot, slot.markEndRecord, m))
    host.invalidate(lineBand(m, *baseline));
}

void extendRight(ViewSlot& slot, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  // The end stops at the record's last column, whether or not that record is on screen.
  char area[TabAreaSize];
  const std::optional<RecordText> full =
      fullRecordText(slot, int64_t{slot.markEndRecord} - 1, area, UserSettings.tab != 0);
  // The last character's first byte, where the end stands on it.
  const int lastColumn = full ? stepColumn(slot, slot.markEndRecord, full->length + 1, -1) : 0;
  slot.markEndColumn = std::min(stepColumn(slot, slot.markEndRecord, slot.markEndColumn, 1), std::max(lastColumn, 1));
  slot.set(AreaMarked, true);
  if (const std::optional<int> baseline = shownBaseline(slot, slot.markEndRecord, m))
    host.invalidate(lineBand(m, *baseline));
}

void tabForward(ViewSlot& slot, ViewHost& host)
{
  slot.markColumn = byteColumnAt(slot, slot.markRecord, (screenColumn(slot, slot.markRecord, slot.markColumn) / 8 + 1) * 8);
  host.invalidateCursorStrip();
}

void backTab(ViewSlot& slot, ViewHost& host)
{
  slot.markColumn = byteColumnAt(slot, slot.markRecord, slot.firstColumn + 1);
  host.invalidateCursorStrip();
}

void refreshView(ViewSlot& slot, ViewHost& host)
{
  // The area is ordered before the visibility test, as that may exchange the ends. A cursor out of
  // view goes to the top record at column 0, which paintView shows in the margin.
  orderSelectArea(slot);
  if (!cursorVisible(slot)) {
    slot.markRecord = slot.markEndRecord = slot.topRecord;
    slot.markColumn = slot.markEndColumn = 0;
  }
  host.invalidateAll();
}

// Shift is tested first, so Shift+Ctrl+Insert pastes. Without either, the key flips InsertMode,
// and the strip is repainted because the caret's width depends on it.
void insertKey(ViewSlot& slot, KeyModifiers modifiers, ViewHost& host)
{
  orderSelectArea(slot);
  if (modifiers.shift) {
    pasteFromClipboard(slot, host);
  } else if (modifiers.ctrl) {
    copyToClipboard(slot, host);
  } else {
    slot.flags2 ^= InsertMode;
    host.invalidateCursorStrip();
  }
}

// The mark keeps the top record, not the cursor's. The digit indexes bookmarks directly, so it
// must be within that array; characterKey passes 0 to 9.
void setBookmark(ViewSlot& slot, int digit)
{
  slot.bookmarks[digit] = slot.topRecord;
}

void jumpToBookmark(ViewSlot& slot, int digit, ViewHost& host)
{
  // Zero or less means the mark is not set. A mark at 500 in a file now 300 records long shows
  // record 300.
  if (slot.bookmarks[digit] <= 0)
    return;
  // Records deleted since the mark was set may have moved the end of the file above it.
  slot.topRecord = std::min(slot.bookmarks[digit], std::max(1, slot.recordCount));
  host.invalidateAll();
}

void structureKey(ViewSlot& slot, ViewHost& host)
{
  if (!builtInLanguage(slot)) {
    host.showMessage("Structure not supported for this language.", "Tavix");
    return;
  }
  // The dialog records the structure first when the view has none, showing its progress.
  host.openStructureDialog();
}

void commentToggleKey(ViewSlot& slot, ViewHost& host)
{
  if (!builtInLanguage(slot)) {
    host.showMessage("Comment suppression not supported for this language.", "Tavix");
    return;
  }
  toggleCommentSuppression(slot, host);
}

void compileKey(ViewSlot& slot, ViewHost& host)
{
  // The prompt names the file whole, from the slot: the frame title is display text only.
  if (slot.has(Modified) && !host.confirmCompile(std::string(slot.fileName())))
    return;
  host.openCompileDialog();
}

void virtualKey(ViewSlot& slot, ViewKey key, KeyModifiers modifiers, ViewHost& host)
{
  switch (key) {
  case ViewKey::F5:
    if (locateNext(slotIndexOf(slot)))
      host.invalidateAll();
    break;
  case ViewKey::F7: halfPageUp(slot, host); break;
  case ViewKey::F8: halfPageDown(slot, host); break;
  case ViewKey::F9: isolateAtCursor(slot, host); break;
  case ViewKey::F11: openAtCursor(slot, host); break;
  case ViewKey::F12: resetHiding(slot, host); break;
  case ViewKey::PageUp: verticalScroll(slot, LineScroll::PageUp, 0, host); break;
  case ViewKey::PageDown: verticalScroll(slot, LineScroll::PageDown, 0, host); break;
  case ViewKey::Home: showFirstRecord(slot, host); break;
  case ViewKey::End: showLastRecord(slot, host); break;
  case ViewKey::Up: modifiers.shift ? extendUp(slot, host) : cursorUp(slot, host); break;
  case ViewKey::Down: modifiers.shift ? extendDown(slot, host) : cursorDown(slot, host); break;
  // Alt+Left and Alt+Right go back and forward through navigation, as in browsers.
  case ViewKey::Left:
    if (modifiers.alt && !modifiers.shift)
      navigateBack(slot, host);
    else
      modifiers.shift ? extendLeft(slot, host) : cursorLeft(slot, host);
    break;
  case ViewKey::Right:
    if (modifiers.alt && !modifiers.shift)
      navigateForward(slot, host);
    else
      modifiers.shift ? extendRight(slot, host) : cursorRight(slot, host);
    break;
  case ViewKey::Tab: tabForward(slot, host); break;
  case ViewKey::BackTab: backTab(slot, host); break;
  case ViewKey::PadEnter: refreshView(slot, host); break;
  case ViewKey::Enter: splitRecord(slot, host); break;
  case ViewKey::Space: typeCharacter(slot, ' ', host); break;
  case ViewKey::Insert: insertKey(slot, modifiers, host); break;
  case ViewKey::Delete: modifiers.shift ? cutToClipboard(slot, host) : deleteAtCursor(slot, host); break;
  case ViewKey::Other: break;
  }
}

void characterKey(ViewSlot& slot, uint8_t character, KeyModifiers modifiers, ViewHost& host)
{
  if (character >= '0' && character <= '9') {
    if (modifiers.ctrl) {
      jumpToBookmark(slot, character - '0', host);
      return;
    }
    if (modifiers.alt) {
      setBookmark(slot, character - '0');
      return;
    }
  }
  if (modifiers.ctrl) {
    switch (character) {
    case 'b': backout(slot, host); return;
    case 'h': toggleHiding(slot, host); return;
    case 's': structureKey(slot, host); return;
    case 'S': host.openSaveFileDialog(); return;
    case 'X':
    case 'x': host.openXrefDialog(); return;
    case 'C': compileKey(slot, host); return;
    case 'c': commentToggleKey(slot, host); return;
    case 'e':
      if (editLineMayOpen(slot, host))
        host.openEditLineDialog();
      return;
    case 'z': undoKey(slot, host); return;
    case 'y':
    case 'Z': redoKey(slot, host); return;
    case 'v': pasteFromClipboard(slot, host); return;
    case 'w': host.closeView(); return;
    default: break;
    }
    // A Ctrl+letter that is no key of the view types nothing, as in every editor today.
    if (!modifiers.alt && ((character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z')))
      return;
  }
  typeCharacter(slot, character, host);
}
