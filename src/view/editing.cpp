#include "view/editing.h"

#include <algorithm>
#include <string>

#include "document/undo_history.h"

#include "settings/record_columns.h"
#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/comment_classes.h"
#include "view/display_line.h"
#include "view/hiding.h"
#include "view/record_edits.h"
#include "view/select_area.h"
#include "view/view_host.h"
#include "view/view_scroll.h"

namespace {

bool tabsExpanded()
{
  return UserSettings.tab != 0;
}

// Baseline of the cursor record's row.
int cursorBaseline(const ViewSlot& slot, const ViewMetrics& m)
{
  const int row = displayLine(slot, slot.markRecord) - slot.topRecord + 1;
  return m.baselineOfRow(row);
}

// The cursor band, from x = `left` to the right edge: from the baseline less the descender up to
// a line height above the baseline.
ViewRect cursorBand(const ViewSlot& slot, const ViewHost& host, int left)
{
  const ViewMetrics m = metricsOf(host);
  const int baseline = cursorBaseline(slot, m);
  return {left, baseline - m.descender, m.width, baseline + m.lineHeight};
}

// Everything from the top of the cursor's row down to the bottom of the window.
ViewRect fromCursorRowDown(const ViewSlot& slot, const ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  const int row = displayLine(slot, slot.markRecord) - slot.topRecord + 1;
  return {0, 0, m.width, m.height - (row - 1) * m.lineHeight};
}

// What a record hands on to the rows below it as painting judges it: a comment still open at its
// end, and while comment records are suppressed, whether it is one, which decides the rows the
// records after it take. An edit of one record that changes either changes more than that
// record's row.
struct HandedOn {
  bool open = false;
  bool commentRecord = false;
  bool operator==(const HandedOn&) const = default;
};

HandedOn handedOn(const ViewSlot& slot, int32_t recordNumber)
{
  const int32_t index = recordNumber - 1;
  if (index < 0 || index >= slot.recordCount)
    return {};
  CommentClasses classes(slot, tabsExpanded());
  return {classes.openAfter(index), slot.has(CommentsSuppressed) && classes.isCommentRecord(index)};
}

// Steps shared by typing and splitting: the marked area typed over is deleted first, then the
// cursor record is fetched. Nothing when the key is to do nothing more; `areaDeleted` tells the
// caller that the whole window must show the deletion.
std::optional<std::string> recordAtCursor(ViewSlot& slot, bool& areaDeleted)
{
  areaDeleted = false;
  orderSelectArea(slot);
  if (slot.has(AreaMarked) && cursorVisible(slot) && !selectAreaEmpty(slot)) {
    deleteArea(slot, slot.markRecord, slot.markEndRecord, slot.markColumn, slot.markEndColumn);
    areaDeleted = true;
  }
  if (slot.markRecord <= 0 || !cursorVisible(slot))
    return std::nullopt;
  return editedText(slot, int64_t{slot.markRecord} - 1, tabsExpanded());
}

// What typing and splitting start from: the cursor record's text once the marked area typed over
// is deleted, and the cursor's place in it.
struct CursorText {
  std::optional<std::string> text;  // nothing when the key is to do nothing more
  bool areaDeleted = false;
  int length = 0;  // of the text
  int k0 = 0;      // the cursor's position in the 256-character work area, from 0
  int k = 0;       // the same, no further than the end of the text

  // A key that does nothing more still shows the deletion of the area it typed over.
  void stop(ViewHost& host) const
  {
    if (areaDeleted)
      host.invalidateAll();
  }
};

CursorText cursorText(ViewSlot& slot)
{
  CursorText at;
  at.text = recordAtCursor(slot, at.areaDeleted);
  if (at.text) {
    at.length = static_cast<int>(at.text->size());
    at.k0 = std::max(slot.markColumn - 1, 0);
    at.k = std::min(at.k0, at.length);
  }
  return at;
}

// The record text before the cursor, filled with blanks up to the cursor's position.
std::string textBeforeCursor(const CursorText& at)
{
  std::string before = at.text->substr(0, static_cast<size_t>(at.k));
  before.resize(static_cast<size_t>(at.k0), ' ');
  return before;
}

// Copies the marked area, when it holds anything, to the clipboard.
void copyMarkedArea(ViewSlot& slot, ViewHost& host)
{
  if (selectAreaEmpty(slot))
    return;
  const int32_t s = slot.markRecord - 1;
  const int32_t e = slot.markEndRecord - 1;
  if (s >= 0 && e < slot.recordCount && e >= s)
    copyArea(slot, s, e, slot.markColumn - 1, slot.markEndColumn - 1, host);
}

// Delete and cut after the optional copy: the marked area, or the character at the cursor.
void deleteAtCursorOrArea(ViewSlot& slot, ViewHost& host)
{
  if (slot.has(AreaMarked)) {
    if (slot.markRecord > 0 && !selectAreaEmpty(slot)) {
      deleteArea(slot, slot.markRecord, slot.markEndRecord, slot.markColumn, slot.markEndColumn);
      slot.set(AreaMarked, false);
      host.invalidateAll();
    }
    return;
  }
  if (slot.markRecord <= 0 || !cursorVisible(slot))
    return;
  const HandedOn before = handedOn(slot, slot.markRecord);
  const ViewRect below = fromCursorRowDown(slot, host);
  int added = 0;
  const int removed = deleteArea(slot, slot.markRecord, slot.markRecord, slot.markColumn, slot.markColumn, &added);
  if (removed > 0 || added > 0)
    host.invalidateAll();
  else if (handedOn(slot, slot.markRecord) != before)
    host.invalidate(below);
  else
    host.invalidate(cursorBand(slot, host, 0));
}

} // namespace

void typeCharacter(ViewSlot& slot, uint8_t character, ViewHost& host)
{
  const char typed = static_cast<char>(character);
  typeCharacterBytes(slot, std::string_view(&typed, 1), host);
}

void typeCharacterBytes(ViewSlot& slot, std::string_view bytes, ViewHost& host)
{
  if (bytes.empty())
    return;
  const uint8_t character = static_cast<uint8_t>(bytes[0]);
  // A run of characters typed one after the other is one step to undo; typing over a marked
  // area starts a step of its own.
  const bool typing = character != '\r' && !slot.has(AreaMarked);
  const UndoScope step(slot, typing ? EditKind::Typing : EditKind::Other);
  if (!cursorVisible(slot) || holdEditAtFolds(slot, EditReach::Cursor, host))
    return;
  CursorText at = cursorText(slot);
  if (!at.text)
    return at.stop(host);
  const bool insert = (slot.flags2 & InsertMode) != 0;
  // A character of several bytes is typed before or over a whole character, never into one.
  const RecordColumns columns(at.text->data(), at.length, slot.textEncoding());
  if (!columns.startsCharacter(at.k)) {
    at.k = columns.previousCharacter(at.k);
    at.k0 = at.k;
  }
  const int replaced = insert || at.k >= at.length ? 0 : columns.nextCharacter(at.k) - at.k;
  const int typedLength = static_cast<int>(bytes.size());
  // The character goes at position k0 of a 256-character work area; a cursor scrolled further
  // right than that has nowhere to put it.
  if (at.k0 + typedLength > EditRecordLimit || (insert && at.length + typedLength > EditRecordLimit))
    return at.stop(host);
  const std::string before = textBeforeCursor(at);
  const std::string after = at.text->substr(static_cast<size_t>(std::min(at.k + (insert ? 0 : std::max(replaced, 1)), at.length)));
  const ViewRect band = cursorBand(slot, host, metricsOf(host).margin);
  const ViewRect below = fromCursorRowDown(slot, host);
  const HandedOn handedBefore = handedOn(slot, slot.markRecord);
  int placed = 0;
  if (character == '\r') {
    placed = replaceWithLines(slot, int64_t{slot.markRecord} - 1, {before, after});
  } else {
    const std::string typed = before + std::string(bytes) + after;
    placed = replaceWithLines(slot, int64_t{slot.markRecord} - 1, {typed});
  }
  if (placed == 0)
    return at.stop(host);
  if (at.areaDeleted)
    host.invalidateAll();
  else if (placed > 1 || handedOn(slot, slot.markRecord) != handedBefore)
    host.invalidate(below);
  else
    host.invalidate(band);
  slot.markColumn = at.k0 + 1 + typedLength;
  recordsEdited(slot);
}

void splitRecord(ViewSlot& slot, ViewHost& host)
{
  const UndoScope step(slot);
  if (!cursorVisible(slot) || holdEditAtFolds(slot, EditReach::Cursor, host))
    return;
  const CursorText at = cursorText(slot);
  if (!at.text)
    return at.stop(host);
  // CR and LF go at positions k0 and k0 + 1 of the work area.
  if (at.length >= 254 || at.k0 + 1 >= EditRecordLimit)
    return at.stop(host);
  const std::string first = textBeforeCursor(at);
  const std::string second = at.text->substr(static_cast<size_t>(at.k));
  const ViewRect below = fromCursorRowDown(slot, host);
  if (replaceWithLines(slot, int64_t{slot.markRecord} - 1, {first, second}) == 0)
    return at.stop(host);
  if (at.areaDeleted)
    host.invalidateAll();
  else
    host.invalidate(below);
  slot.markColumn = 1;
  ++slot.markRecord;
  recordsEdited(slot);
}

void deleteAtCursor(ViewSlot& slot, ViewHost& host)
{
  const UndoScope step(slot);
  orderSelectArea(slot);
  if (holdEditAtFolds(slot, EditReach::Deletion, host))
    return;
  deleteAtCursorOrArea(slot, host);
}

void cutToClipboard(ViewSlot& slot, ViewHost& host)
{
  const UndoScope step(slot);
  orderSelectArea(slot);
  if (slot.markRecord <= 0 || holdEditAtFolds(slot, EditReach::Deletion, host))
    return;
  copyMarkedArea(slot, host);
  deleteAtCursorOrArea(slot, host);
}

void copyToClipboard(ViewSlot& slot, ViewHost& host)
{
  if (slot.markRecord <= 0)
    return;
  copyMarkedArea(slot, host);
  host.invalidateAll();
}

void pasteFromClipboard(ViewSlot& slot, ViewHost& host)
{
  const UndoScope step(slot);
  const int rows = windowRows(host);
  if (slot.markRecord <= 0 || slot.markRecord < slot.topRecord || slot.markRecord >= slot.topRecord + rows) {
    host.invalidateAll();
    return;
  }
  if (holdEditAtFolds(slot, EditReach::Cursor, host))
    return;
  std::optional<std::string> text;
  if (!host.clipboardText(text))
    return;
  if (slot.has(AreaMarked) && !selectAreaEmpty(slot)) {
    deleteArea(slot, slot.markRecord, slot.markEndRecord, slot.markColumn, slot.markEndColumn);
    slot.set(AreaMarked, false);
  }
  if (text)
    pasteText(slot, text->data(), static_cast<int64_t>(text->size()), slot.markRecord, slot.markColumn, host);
  host.invalidateAll();
}

void backout(ViewSlot& slot, ViewHost& host)
{
  const UndoScope step(slot);
  if (BackoutStore.firstIndex < 0 || holdEditAtFolds(slot, EditReach::Backout, host))
    return;
  pasteBackoutStore(slot, host);
  host.invalidateAll();
}
