/*
 * Holds the fixed table of view slots and the work on it that needs no window: finding a slot,
 * emptying it, naming it, and telling which slots show one document. A slot counts as taken only
 * once its client window is set, so firstFreeSlot reserves nothing and gives the same slot again
 * until then. Views of one document are known by the record chain or buffer they share.
 */
#include "document/view_slot.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

ViewSlot ViewSlots[ViewSlotCount];

void clearForNewView(ViewSlot& slot)
{
  slot.freeFileName();
  // Overwrites the pointers without freeing what they own, so the name goes first and any document
  // must already be released.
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
  // Free slots hold a null client, so a null here would match the first of them.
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
    // Read before the block is freed, as its link goes with it.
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

namespace {

// A copy of `text` with a NUL after it, so that system calls can take it as it stands.
char* terminatedCopy(std::string_view text)
{
  auto* bytes = static_cast<char*>(std::malloc(text.size() + 1));
  if (bytes != nullptr) {
    std::memcpy(bytes, text.data(), text.size());
    bytes[text.size()] = '\0';
  }
  return bytes;
}

} // namespace

bool ViewSlot::setFileName(std::string_view name)
{
  if (name.empty() || name.front() == '/')
    return setFileName(name, name);
  std::string path;
  // With /home/u current, "a.txt" gets the path "/home/u/a.txt"; if getcwd fails, the path stays
  // relative.
  if (char* here = ::getcwd(nullptr, 0)) {
    path = here;
    std::free(here);
    path += '/';
  }
  path += name;
  return setFileName(name, path);
}

bool ViewSlot::setFileName(std::string_view name, std::string_view path)
{
  // The old bytes go before the new are copied, so neither argument may point into this slot's own
  // name or path.
  freeFileName();
  char* nameCopy = terminatedCopy(name);
  char* pathCopy = terminatedCopy(path);
  // Either both copies are stored or neither; free accepts the null one.
  if (nameCopy == nullptr || pathCopy == nullptr) {
    std::free(nameCopy);
    std::free(pathCopy);
    return false;
  }
  nameBytes = nameCopy;
  nameLength = static_cast<int64_t>(name.size());
  pathBytes = pathCopy;
  pathLength = static_cast<int64_t>(path.size());
  return true;
}

void ViewSlot::freeFileName()
{
  std::free(nameBytes);
  nameBytes = nullptr;
  nameLength = 0;
  std::free(pathBytes);
  pathBytes = nullptr;
  pathLength = 0;
}
