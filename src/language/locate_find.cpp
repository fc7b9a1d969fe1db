#include "language/locate_find.h"

#include <algorithm>
#include <cstring>

namespace {

// One per view slot, with what tells that the slot still shows the view and document it was
// made in: a slot is filled again for other files.
struct KeptFind {
  WindowHandle client = nullptr;
  const RecordBlock* firstBlock = nullptr;
  LocateFind find;
};

KeptFind Finds[ViewSlotCount];

KeptFind* keptFor(const ViewSlot& slot)
{
  const ptrdiff_t index = &slot - ViewSlots;
  return index >= 0 && index < ViewSlotCount ? &Finds[index] : nullptr;
}

} // namespace

void rememberFind(const ViewSlot& slot, LocateFind find)
{
  if (KeptFind* kept = keptFor(slot))
    *kept = KeptFind{slot.client, slot.firstBlock, std::move(find)};
}

std::optional<LocateFind> standingFind(const ViewSlot& slot)
{
  const KeptFind* kept = keptFor(slot);
  if (kept == nullptr || kept->client == nullptr || kept->client != slot.client || kept->firstBlock != slot.firstBlock)
    return std::nullopt;
  const LocateFind& find = kept->find;
  if (find.recordNumber < 1 || find.recordNumber > slot.recordCount || find.column < 1)
    return std::nullopt;
  const std::optional<RecordPosition> position = LocateRecord(slot, find.recordNumber - 1);
  if (!position)
    return std::nullopt;
  const SourceRecord& record = position->record();
  const int64_t length = record.text() != nullptr ? record.length() : 0;
  const int64_t end = int64_t{find.column} - 1 + static_cast<int64_t>(find.text.size());
  if (end > length || (!find.text.empty() && std::memcmp(record.text() + find.column - 1, find.text.data(), find.text.size()) != 0))
    return std::nullopt;
  return find;
}

int32_t searchStartsAfter(const ViewSlot& slot)
{
  const std::optional<LocateFind> find = standingFind(slot);
  if (find && find->recordNumber == slot.topRecord && slot.markRecord == find->recordNumber &&
      slot.markColumn == find->cursorColumn)
    return find->searchedUpTo();
  return slot.markRecord == slot.topRecord ? std::max(slot.markColumn, 0) : 0;
}

void resetLocateFinds()
{
  for (KeptFind& kept : Finds)
    kept = KeptFind{};
}
