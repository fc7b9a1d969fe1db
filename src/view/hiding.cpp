/*
 * Keeps hiding, suppression and collapse as flags and record ranges in the slot; undoing one
 * clears its flag and leaves the old range numbers behind. hideHighlighted leaves the repaint to
 * its caller.
 */
#include "view/hiding.h"

#include "view/pair_collapse.h"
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

void hideHighlighted(ViewSlot& slot)
{
  // Record numbers count from 1 and the range holds indexes: the end record stays visible.
  slot.hiddenFrom = slot.markRecord - 1;
  // Marks 5 and 9 give indexes 4 to 7, so records 5 to 8 are hidden.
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
  // labelRecord is an index from 0, unlike markRecord, which counts from 1.
  if (slot.labelRecord < 0 || slot.labelRecord >= slot.recordCount)
    return;
  const int32_t closer = closingRecordOf(slot, slot.labelRecord, slot.labelColumn);
  slot.set(PairCollapsed, true);
  slot.collapsedFrom = slot.labelRecord;
  // An unclosed block gives recordCount here, one past the last index.
  slot.collapsedTo = closer;
  host.invalidateAll();
}
