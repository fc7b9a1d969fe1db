/*
 * Keeps typed texts in a ring of three slots: index moves 0, 1, 2 and back to 0, so a fourth new
 * text overwrites the first.
 */
#include "language/locate_history.h"

#include <algorithm>

LocateHistoryRecord LocateHistory;

void resetLocateHistory()
{
  LocateHistory = LocateHistoryRecord{};
}

bool LocateHistoryRecord::remember(std::string_view text)
{
  const std::string_view kept = text.substr(0, LocateHistoryTextLength);
  // Comparing after the cut makes texts that agree in their first 31 characters count as one.
  if (std::find(texts.begin(), texts.end(), kept) != texts.end())
    return false;
  texts[static_cast<size_t>(index)] = std::string(kept);
  index = (index + 1) % LocateHistorySlots;
  return true;
}

std::vector<std::string> LocateHistoryRecord::sorted() const
{
  std::vector<std::string> list(texts.begin(), texts.end());
  std::sort(list.begin(), list.end());
  return list;
}
