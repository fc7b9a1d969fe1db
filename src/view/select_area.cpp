/*
 * Puts the two ends of the select area in reading order, by record first and by column within one
 * record.
 */
#include "view/select_area.h"

#include <utility>

void orderEnds(ViewSlot& slot)
{
  if (slot.markEndRecord < slot.markRecord) {
    std::swap(slot.markRecord, slot.markEndRecord);
    // The columns go with their records: (7, 3) to (5, 9) becomes (5, 9) to (7, 3).
    std::swap(slot.markColumn, slot.markEndColumn);
  }
  if (slot.markRecord == slot.markEndRecord && slot.markEndColumn < slot.markColumn)
    std::swap(slot.markColumn, slot.markEndColumn);
}

void orderSelectArea(ViewSlot& slot)
{
  if (slot.has(AreaMarked))
    orderEnds(slot);
}

bool selectAreaEmpty(const ViewSlot& slot)
{
  return slot.markRecord == slot.markEndRecord && slot.markColumn == slot.markEndColumn;
}
