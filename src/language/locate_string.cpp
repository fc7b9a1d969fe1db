/*
 * Holds the one search text and its mode flags. Set the mode before the text: setLocateText folds
 * to upper case only in Normal mode, and a later mode change leaves the stored bytes as they are.
 */
#include "language/locate_string.h"

#include <algorithm>
#include <cstring>

#include "language/character_tables.h"
#include "language/locate_find.h"

LocateStringRecord LocateString;

void resetLocateString()
{
  LocateString = LocateStringRecord{};
  // What was found with another search state says nothing about this one.
  resetLocateFinds();
}

LocateMode locateMode()
{
  // Column One wins should both flags be set.
  if (LocateString.columnOne)
    return LocateMode::ColumnOne;
  return LocateString.caseSensitive ? LocateMode::CaseSensitive : LocateMode::Normal;
}

void setLocateMode(LocateMode mode)
{
  LocateString.caseSensitive = mode == LocateMode::CaseSensitive;
  LocateString.columnOne = mode == LocateMode::ColumnOne;
}

void setLocateText(std::string_view typed)
{
  const int length = static_cast<int>(std::min<size_t>(typed.size(), LocateStringSize));
  if (locateMode() == LocateMode::Normal)
    upperCaseCopy(typed.data(), length, LocateString.text, LocateStringSize);
  else
    std::memcpy(LocateString.text, typed.data(), static_cast<size_t>(length));
  // Bytes past the length may remain from a longer earlier text, so readers must go by the length.
  LocateString.length = length;
}
