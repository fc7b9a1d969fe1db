/*
 * Keeps typed names in a ring of slots, which store fills in turn.
 */
#include "tools/allocate_history.h"

#include <algorithm>

AllocateHistoryRecord AllocateHistory;

void resetAllocateHistory()
{
  AllocateHistory = AllocateHistoryRecord{};
}

void AllocateHistoryRecord::store(std::string_view name)
{
  names[static_cast<size_t>(index)] = std::string(name);
  // Slot 2 wraps to 0, so a fourth name overwrites the first.
  index = (index + 1) % AllocateHistorySlots;
}

std::vector<std::string> AllocateHistoryRecord::sorted() const
{
  // Sorting a copy leaves the slot order intact.
  std::vector<std::string> list(names.begin(), names.end());
  std::sort(list.begin(), list.end());
  return list;
}
