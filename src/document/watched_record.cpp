#include "document/watched_record.h"

#include <algorithm>
#include <vector>

namespace {

// The records watched now; few (one per open dialog), so a list searched in full.
std::vector<WatchedRecord*>& watched()
{
  static std::vector<WatchedRecord*> all;
  return all;
}

} // namespace

WatchedRecord::WatchedRecord(const ViewSlot& slot, int32_t recordIndex)
    : m_firstBlock(slot.firstBlock), m_buffer(slot.buffer), m_index(recordIndex)
{
  if (recordIndex < 0 || recordIndex >= slot.recordCount)
    m_index.reset();
  watched().push_back(this);
}

WatchedRecord::~WatchedRecord()
{
  std::vector<WatchedRecord*>& all = watched();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void WatchedRecord::followChange(const ViewSlot& slot, int32_t firstIndex, int32_t removedCount, int32_t insertedCount)
{
  for (WatchedRecord* record : watched()) {
    const bool sameIndex = record->m_firstBlock != nullptr && record->m_firstBlock == slot.firstBlock;
    const bool sameBuffer = record->m_buffer != nullptr && record->m_buffer == slot.buffer;
    if (sameIndex || sameBuffer)
      record->follow(firstIndex, removedCount, insertedCount);
  }
}

void WatchedRecord::follow(int32_t firstIndex, int32_t removedCount, int32_t insertedCount)
{
  if (!m_index || *m_index < firstIndex)
    return;
  if (*m_index >= firstIndex + removedCount) {
    *m_index += insertedCount - removedCount;
    return;
  }
  // The record is among those replaced: the first of them lives on in the first new one.
  if (*m_index == firstIndex && insertedCount > 0)
    return;
  m_index.reset();
}
