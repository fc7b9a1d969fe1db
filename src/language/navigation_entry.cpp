/*
 * Connects keys and clicks to the navigation code, supplying the registered host or the chosen
 * view. Without a host, label expansion and include files do nothing; a slot index out of range is
 * refused before ViewSlots is indexed.
 */
#include "language/navigation_entry.h"

#include "language/expand_label.h"
#include "language/include_search.h"
#include "language/locate_search.h"
#include "language/locate_string.h"
#include "language/navigation_host.h"

void expandLabel(WindowHandle client)
{
  if (DocumentHost* host = navigationHost())
    expandLabel(client, *host);
}

bool openIncludeFile(int slotIndex, int labelRecord)
{
  DocumentHost* host = navigationHost();
  if (host == nullptr || slotIndex < 0 || slotIndex >= ViewSlotCount)
    return false;
  return openIncludeFile(slotIndex, labelRecord, *host);
}

bool locateNext(int slotIndex)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount || !ViewSlots[slotIndex].inUse())
    return false;
  return locateAndReport(ViewSlots[slotIndex]);
}

void clearColumnOne()
{
  // Only this flag is cleared, so Case sensitive stays on if it was set.
  LocateString.columnOne = false;
}
