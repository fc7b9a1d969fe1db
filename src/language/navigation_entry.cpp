/*
 * Wraps the navigation steps so that they enter the history. The starting place is taken before
 * the step runs, and the move is recorded afterwards only when a view was opened or the string was
 * found.
 */
#include "language/navigation_entry.h"

#include "language/expand_label.h"
#include "language/include_search.h"
#include "language/locate_search.h"
#include "language/locate_string.h"
#include "language/navigation_history.h"
#include "language/navigation_host.h"

namespace {

// The view the step opened, if any, is where navigation took the user from `from`.
void noteOpenedView(const NavigationPlace& from, const OpenedViewWatch& watch)
{
  if (const std::optional<int> opened = watch.openedSlot())
    noteNavigation(from, ViewSlots[*opened]);
}

} // namespace

void expandLabel(WindowHandle client)
{
  DocumentHost* host = navigationHost();
  const std::optional<int> slot = slotOfClient(client);
  if (host == nullptr || !slot)
    return;
  const NavigationPlace from = placeOf(ViewSlots[*slot]);
  // The watch must exist before the call below, because it finds a new view by comparing the slots
  // with their earlier state.
  const OpenedViewWatch watch;
  expandLabel(client, *host);
  noteOpenedView(from, watch);
}

bool openIncludeFile(int slotIndex, int labelRecord)
{
  DocumentHost* host = navigationHost();
  if (host == nullptr || slotIndex < 0 || slotIndex >= ViewSlotCount)
    return false;
  const NavigationPlace from = placeOf(ViewSlots[slotIndex]);
  const OpenedViewWatch watch;
  // True can also mean that the file was only reported, so the watch decides whether a view
  // opened.
  const bool include = openIncludeFile(slotIndex, labelRecord, *host);
  noteOpenedView(from, watch);
  return include;
}

bool locateNext(int slotIndex)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount || !ViewSlots[slotIndex].inUse())
    return false;
  ViewSlot& slot = ViewSlots[slotIndex];
  // A copy taken now, since a match changes the slot's top record and cursor.
  const NavigationPlace from = placeOf(slot);
  const bool found = locateAndReport(slot);
  if (found)
    noteNavigation(from, slot);
  return found;
}

void clearColumnOne()
{
  LocateString.columnOne = false;
}
