/*
 * Picks the record to edit from the mark and the rows in the window, and replaces its text inside
 * one UndoScope.
 */
#include "document/edit_line.h"

#include "document/replace_record.h"
#include "document/undo_history.h"

int32_t editLineRecord(const ViewSlot& slot, int windowHeight, int lineHeight)
{
  const int rows = lineHeight > 0 ? windowHeight / lineHeight : 0;
  if (slot.markRecord >= 1 && slot.markRecord >= slot.topRecord && slot.markRecord < slot.topRecord + rows)
    return slot.markRecord;
  return slot.topRecord;
}

bool modifyEditedRecord(ViewSlot& slot, int32_t recordNumber, int lineCount, const char* text, int64_t length)
{
  const std::optional<RecordPosition> position = LocateRecord(slot, int64_t{recordNumber} - 1);
  if (!position)
    return false;
  const UndoScope step(slot);
  if (!ReplaceRecord(lineCount, *position, text, length, slot)) {
    throwIfReplaceRanOutOfMemory();
    return false;
  }
  DiscardStructureList(slot);
  setDocumentModified(slot, true);
  return true;
}
