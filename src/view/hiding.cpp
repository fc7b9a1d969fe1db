#include "view/hiding.h"

#include <algorithm>

#include "document/edit_line.h"
#include "document/record_classes.h"
#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/comment_classes.h"
#include "view/pair_collapse.h"
#include "view/record_edits.h"
#include "view/select_area.h"
#include "view/view_host.h"

void toggleHiding(ViewSlot& slot, ViewHost& host)
{
  if (slot.has(RecordsHidden)) {
    slot.set(RecordsHidden, false);
  } else if (slot.markRecord > 0 && slot.markRecord != slot.markEndRecord) {
    hideHighlighted(slot);
    slot.set(AreaMarked, false);
  }
  host.invalidateAll();
}

namespace {

// A range lives only while its bit is set, and only hiding and collapsing set one: from then on
// it must move with every change of records, whoever makes it (the editing keys, Edit Line,
// Replace, another view of the document).
void followChangesOfRecords()
{
  setRecordsChangedFollower(&followRecordsChange);
}

bool inRange(int32_t index, int32_t from, int32_t to)
{
  return from <= index && index <= to;
}

// Moves the range [from, to] of record indexes over a change of records; false when none of its
// records is left. A change is a removal (nothing inserted) or the replacement of one record by
// one or more.
bool followRange(int32_t& from, int32_t& to, int32_t first, int32_t removed, int32_t inserted)
{
  const int32_t delta = inserted - removed;
  const int32_t removedEnd = first + removed;  // one past the last record taken out
  if (from > to) {
    // A range that holds nothing (hidden upwards) only moves with the records above it.
    if (removedEnd <= from) {
      from += delta;
      to += delta;
    }
    return true;
  }
  if (to < first)
    return true;  // the change lies below the range
  if (removedEnd <= from) {
    from += delta;
    to += delta;
    return true;
  }
  // The change reaches into the range: the records of the range before it stay, those after it
  // move with the change, and records that replaced one of the range stand behind its marker too.
  from = std::min(from, first);
  to = to >= removedEnd ? to + delta : first + inserted - 1;
  return from <= to;
}

} // namespace

void hideHighlighted(ViewSlot& slot)
{
  followChangesOfRecords();
  // Record numbers count from 1 and the range holds indexes: the end record stays visible.
  slot.hiddenFrom = slot.markRecord - 1;
  slot.hiddenTo = slot.markEndRecord - 2;
  slot.set(RecordsHidden, true);
  slot.markRecord = -1;
}

void toggleCommentSuppression(ViewSlot& slot, ViewHost& host)
{
  if (slot.language < 1 || slot.language > 6) {
    host.showMessage("Comment suppression not supported for this language.", "Tavix");
    return;
  }
  slot.set(CommentsSuppressed, !slot.has(CommentsSuppressed));
  host.invalidateAll();
}

void resetHiding(ViewSlot& slot, ViewHost& host)
{
  slot.set(PairCollapsed, false);
  slot.set(RecordsHidden, false);
  slot.set(CommentsSuppressed, false);
  slot.firstColumn = 0;
  // Equal marks make an empty selection, so a toggleHiding right after this hides nothing.
  slot.markRecord = slot.markEndRecord = slot.topRecord;
  slot.markColumn = slot.markEndColumn = 0;
  host.captureMouse(false);
  host.invalidateAll();
}

void collapsePair(ViewSlot& slot, ViewHost& host)
{
  if (slot.labelRecord < 0 || slot.labelRecord >= slot.recordCount)
    return;
  const int32_t closer = closingRecordOf(slot, slot.labelRecord, slot.labelColumn);
  followChangesOfRecords();
  slot.set(PairCollapsed, true);
  slot.collapsedFrom = slot.labelRecord;
  slot.collapsedTo = closer;
  host.invalidateAll();
}

bool recordShown(const ViewSlot& slot, int32_t index)
{
  if (slot.has(RecordsHidden) && inRange(index, slot.hiddenFrom, slot.hiddenTo))
    return false;
  if (slot.has(PairCollapsed) && inRange(index, slot.collapsedFrom, slot.collapsedTo))
    return false;
  if (slot.has(CommentsSuppressed) && index >= 0 && index < slot.recordCount) {
    // Every comment record is folded, the first of a run too: the marker takes its row.
    CommentClasses classes(slot, UserSettings.tab != 0);
    return !classes.isCommentRecord(index);
  }
  return true;
}

bool revealFoldedRecords(ViewSlot& slot, int32_t first, int32_t last, ViewHost& host)
{
  first = std::max(first, 0);
  last = std::min(last, slot.recordCount - 1);
  if (first > last)
    return false;
  bool revealed = false;
  const auto overlaps = [&](int32_t from, int32_t to) { return from <= to && from <= last && first <= to; };
  if (slot.has(RecordsHidden) && overlaps(slot.hiddenFrom, slot.hiddenTo)) {
    slot.set(RecordsHidden, false);
    revealed = true;
  }
  if (slot.has(PairCollapsed) && overlaps(slot.collapsedFrom, slot.collapsedTo)) {
    slot.set(PairCollapsed, false);
    revealed = true;
  }
  if (slot.has(CommentsSuppressed)) {
    CommentClasses classes(slot, UserSettings.tab != 0);
    for (int32_t i = first; i <= last; ++i) {
      if (classes.isCommentRecord(i)) {
        slot.set(CommentsSuppressed, false);
        revealed = true;
        break;
      }
    }
  }
  if (revealed)
    host.invalidateAll();
  return revealed;
}

bool holdEditAtFolds(ViewSlot& slot, EditReach reach, ViewHost& host)
{
  if (reach == EditReach::Backout) {
    const int32_t index = BackoutStore.firstIndex;
    return revealFoldedRecords(slot, index, index, host);
  }
  orderSelectArea(slot);
  if (slot.has(AreaMarked) && slot.markRecord > 0 && !selectAreaEmpty(slot)) {
    // An area that ends at column 0 does not touch its last record.
    const int32_t first = slot.markRecord - 1;
    const int32_t last = std::max(first, slot.markEndColumn >= 1 ? slot.markEndRecord - 1 : slot.markEndRecord - 2);
    return revealFoldedRecords(slot, first, last, host);
  }
  if (slot.markRecord <= 0)
    return false;
  const int32_t index = slot.markRecord - 1;
  if (!recordShown(slot, index))
    return true;
  if (reach == EditReach::Deletion) {
    // A deletion past the record's end joins the next record onto it.
    const std::optional<std::string> text = editedText(slot, index, UserSettings.tab != 0);
    if (text && static_cast<int>(text->size()) < std::max(slot.markColumn, 1))
      return revealFoldedRecords(slot, index + 1, index + 1, host);
  }
  return false;
}

bool editLineMayOpen(const ViewSlot& slot, ViewHost& host)
{
  const ViewMetrics m = metricsOf(host);
  return recordShown(slot, editLineRecord(slot, m.height, m.lineHeight) - 1);
}

void followRecordsChange(const ViewSlot& changed, int32_t first, int32_t removed, int32_t inserted)
{
  for (ViewSlot& view : ViewSlots) {
    if (!view.inUse() || !sameDocument(view, changed))
      continue;
    if (view.has(RecordsHidden) && !followRange(view.hiddenFrom, view.hiddenTo, first, removed, inserted))
      view.set(RecordsHidden, false);
    if (view.has(PairCollapsed) && !followRange(view.collapsedFrom, view.collapsedTo, first, removed, inserted))
      view.set(PairCollapsed, false);
  }
}
