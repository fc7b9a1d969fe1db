#pragma once
// Reads a slot's records by index, stepping on from the last one read: a walk down the records
// never goes back to the first block for every record.

#include <cstdint>
#include <optional>

#include "document/view_slot.h"

class RecordStepper {
public:
  explicit RecordStepper(const ViewSlot& slot) : m_slot(slot) {}

  // The record with index `index`, or nothing past the record chain.
  std::optional<RecordPosition> at(int32_t index)
  {
    if (m_position && index == m_index + 1) {
      if (m_position->entry + 1 < m_position->block->count)
        ++m_position->entry;
      else if (m_position->block->next != nullptr && m_position->block->next->count > 0)
        m_position = RecordPosition{m_position->block->next, 0};
      else
        m_position = LocateRecord(m_slot, index);
    } else if (!m_position || index != m_index) {
      m_position = LocateRecord(m_slot, index);
    }
    m_index = index;
    return m_position;
  }

private:
  const ViewSlot& m_slot;
  int32_t m_index = -1;
  std::optional<RecordPosition> m_position;  // of record m_index
};
