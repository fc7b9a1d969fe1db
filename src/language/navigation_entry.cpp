#include "language/navigation_entry.h"

#include "language/locate_search.h"
#include "language/locate_string.h"

// Entry points only: each does nothing (and finds nothing) until its navigation is built.

void expandLabel(WindowHandle) {}
bool openIncludeFile(int, int) { return false; }
bool locateNext(int slotIndex)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount || !ViewSlots[slotIndex].inUse())
    return false;
  return locateAndReport(ViewSlots[slotIndex]);
}

void clearColumnOne()
{
  LocateString.columnOne = false;
}

void recordStructure(int) {}
void showStructure(int) {}
