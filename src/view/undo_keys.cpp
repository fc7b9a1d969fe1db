#include "view/undo_keys.h"

#include <algorithm>

#include "document/undo_history.h"
#include "view/hiding.h"
#include "view/view_host.h"
#include "view/view_scroll.h"

namespace {

void undoOrRedo(ViewSlot& slot, ViewHost& host, bool redo)
{
  const std::optional<UndoSpan> span = undoSpan(slot, redo);
  if (!span)
    return;
  // Records behind a marker line are never changed unseen: they are shown first, and the key,
  // pressed again, changes what the user now sees.
  if (revealFoldedRecords(slot, span->first, std::max(span->last, span->first), host))
    return;
  const std::optional<UndoPlace> place = redo ? redoChange(slot) : undoChange(slot);
  if (!place)
    return;
  slot.set(AreaMarked, false);
  slot.markRecord = std::clamp(place->markRecord, 1, std::max(slot.recordCount, 1));
  slot.markEndRecord = slot.markRecord;
  slot.markColumn = std::max(place->markColumn, 1);
  slot.markEndColumn = slot.markColumn;
  slot.firstColumn = std::max(place->firstColumn, 0);
  slot.topRecord = clampTopRecord(slot, place->topRecord);
  // The window the change was made in, unless the cursor would be outside it (another view of
  // the document made it): then the cursor record at the top.
  const int rows = std::max(windowRows(host), 1);
  if (slot.markRecord < slot.topRecord || slot.markRecord >= slot.topRecord + rows)
    slot.topRecord = clampTopRecord(slot, slot.markRecord);
  setHorizontalBar(slot, host);
  host.invalidateAll();
}

} // namespace

void undoKey(ViewSlot& slot, ViewHost& host)
{
  undoOrRedo(slot, host, false);
}

void redoKey(ViewSlot& slot, ViewHost& host)
{
  undoOrRedo(slot, host, true);
}
