#include "document/view_slot.h"

#include <cstdlib>
#include <cstring>

ViewSlot ViewSlots[ViewSlotCount];

void clearForNewView(ViewSlot& slot)
{
  slot.freeFileName();
  std::memset(static_cast<void*>(&slot), 0, sizeof slot);
  slot.topRecord = 1;
  slot.markRecord = -1;
  slot.markColumn = 1;
  slot.flags2 = InsertMode;
}

void resetViewSlots()
{
  for (ViewSlot& slot : ViewSlots)
    slot.freeFileName();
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

bool sameDocument(const ViewSlot& slot, const ViewSlot& other)
{
  if (&slot == &other)
    return true;
  if (!other.inUse())
    return false;
  // A view of an empty file may have neither; two such views share nothing.
  return (slot.firstBlock != nullptr && other.firstBlock == slot.firstBlock) ||
         (slot.buffer != nullptr && other.buffer == slot.buffer);
}

void setDocumentModified(ViewSlot& slot, bool on)
{
  slot.set(Modified, on);
  for (ViewSlot& other : ViewSlots)
    if (&other != &slot && sameDocument(slot, other))
      other.set(Modified, on);
}

bool ViewSlot::setFileName(std::string_view name)
{
  freeFileName();
  // One byte more, so that system calls can take the name as it stands.
  auto* bytes = static_cast<char*>(std::malloc(name.size() + 1));
  if (bytes == nullptr)
    return false;
  std::memcpy(bytes, name.data(), name.size());
  bytes[name.size()] = '\0';
  nameBytes = bytes;
  nameLength = static_cast<int64_t>(name.size());
  return true;
}

void ViewSlot::freeFileName()
{
  std::free(nameBytes);
  nameBytes = nullptr;
  nameLength = 0;
}
