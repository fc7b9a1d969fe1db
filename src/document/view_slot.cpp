#include "document/view_slot.h"

#include <cstdlib>
#include <cstring>

ViewSlot ViewSlots[ViewSlotCount];

void resetViewSlots()
{
  std::memset(static_cast<void*>(ViewSlots), 0, sizeof ViewSlots);
}

std::optional<int> slotOfClient(WindowHandle client)
{
  if (client == nullptr)
    return std::nullopt;
  for (int i = 0; i < ViewSlotCount; ++i)
    if (ViewSlots[i].client == client)
      return i;
  return std::nullopt;
}

std::optional<int> firstFreeSlot()
{
  for (int i = 0; i < ViewSlotCount; ++i)
    if (!ViewSlots[i].inUse())
      return i;
  return std::nullopt;
}

void DiscardStructureList(ViewSlot& slot)
{
  StructureBlock* block = slot.structureList;
  while (block != nullptr) {
    StructureBlock* next = block->next;
    std::free(block);
    block = next;
  }
  slot.structureList = nullptr;
}
