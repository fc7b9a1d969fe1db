#include "language/locate_command.h"

#include <cstdint>

#include "document/document_host.h"
#include "language/locate_history.h"
#include "language/locate_replace.h"
#include "language/locate_search.h"
#include "language/locate_string.h"
#include "language/navigation_history.h"
#include "language/navigation_host.h"

namespace {

std::string_view asRead(std::string_view typed)
{
  return typed.substr(0, CommandTextLength);
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

// A locate that moves the view is a step Alt+Left comes back from.
bool locateNoted(ViewSlot& slot)
{
  const NavigationPlace from = placeOf(slot);
  const bool found = locateAndReport(slot);
  if (found)
    noteNavigation(from, slot);
  return found;
}

} // namespace

CommandOutcome commandLocate(std::string_view typed, ViewSlot* active)
{
  typed = asRead(typed);
  if (typed.empty())
    return {};
  setLocateText(typed);
  LocateHistory.remember(typed);
  if (active == nullptr)
    return {true, false};
  return {false, locateNoted(*active)};
}

CommandOutcome commandReplace(std::string_view typed, std::string_view replacement, ViewSlot* active)
{
  if (active == nullptr)
    return {};
  switch (replaceLocated(*active, asRead(replacement))) {
  case ReplaceResult::NoRecord:
  case ReplaceResult::NotWritten:
    return {};
  case ReplaceResult::TooLong:
    return {true, false};
  case ReplaceResult::Replaced:
    break;
  }
  typed = asRead(typed);
  if (!typed.empty()) {
    setLocateText(typed);
    locateNoted(*active);
  }
  // The replaced record shows its new text whether or not the next find succeeds.
  return {false, true};
}

CommandOutcome commandGoto(std::string_view typed, ViewSlot* active)
{
  setLocateMode(LocateMode::Normal);
  typed = asRead(typed);
  if (active == nullptr)
    return {true, false};
  if (typed.empty() || !isDigit(typed.front())) {
    if (DocumentHost* host = navigationHost())
      host->warningBox("Invalid number.", "TAvix");
    return {};
  }
  int64_t number = 0;
  for (char c : typed) {
    if (!isDigit(c))
      break;
    number = number * 10 + (c - '0');
    if (number > INT32_MAX)  // past every record count already
      break;
  }
  if (number < 1 || number > active->recordCount) {
    if (DocumentHost* host = navigationHost())
      host->warningBox("Invalid line number.", "Tavix");
    return {};
  }
  const NavigationPlace from = placeOf(*active);
  active->topRecord = static_cast<int32_t>(number);
  // The cursor goes to column 0 of the new top record, so that the next search looks at that
  // record from its start, not after a find or a click left in it before the move.
  active->markRecord = active->markEndRecord = active->topRecord;
  active->markColumn = active->markEndColumn = 0;
  noteNavigation(from, *active);
  return {true, true};
}
