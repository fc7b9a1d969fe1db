/*
 * Keeps one remembered find per view slot and tests it against the record's present bytes whenever
 * it is asked for, so an edit need not report here. The search start comes from that find while it
 * still applies, otherwise from the cursor. Finds count stored bytes but the cursor counts
 * expanded columns, so the tab conversions join the two.
 */
#include "language/locate_find.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "settings/record_columns.h"
#include "settings/user_settings.h"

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
  // The index follows from the slot's place in ViewSlots, so callers must pass the array's own
  // element, not a copy.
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
  // A null client marks an entry never filled or since reset.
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
  // One past the find's last byte, counted from 0: column 5 with 3 bytes gives 7, which a record
  // of 7 bytes still holds and one of 6 does not.
  const int64_t end = int64_t{find.column} - 1 + static_cast<int64_t>(find.text.size());
  // The length is tested first so that memcmp stays inside the record; an empty text, as an empty
  // replacement leaves, has no bytes to compare.
  if (end > length || (!find.text.empty() && std::memcmp(record.text() + find.column - 1, find.text.data(), find.text.size()) != 0))
    return std::nullopt;
  return find;
}

int32_t searchStartsAfter(const ViewSlot& slot)
{
  const std::optional<LocateFind> find = standingFind(slot);
  // The find's cursorColumn is already an expanded column, so it is compared with markColumn
  // unconverted.
  if (find && find->recordNumber == slot.topRecord && slot.markRecord == find->recordNumber &&
      slot.markColumn == find->cursorColumn)
    return find->searchedUpTo();
  return slot.markRecord == slot.topRecord ? std::max(byteColumnOfCursor(slot, slot.markRecord, slot.markColumn), 0) : 0;
}

namespace {

// The stored bytes of record `recordNumber` when the Tab option is on and it holds a tab: only
// then do the two columns differ.
std::optional<std::string_view> tabbedRecord(const ViewSlot& slot, int32_t recordNumber)
{
  if (UserSettings.tab == 0)
    return std::nullopt;
  const std::optional<RecordPosition> position = LocateRecord(slot, int64_t{recordNumber} - 1);
  if (!position || position->record().text() == nullptr)
    return std::nullopt;
  // The view points into the record's own text, so it must be used before the record changes.
  const std::string_view text(position->record().text(), static_cast<size_t>(std::max(position->record().length(), 0)));
  if (text.find('\t') == std::string_view::npos)
    return std::nullopt;
  return text;
}

} // namespace

int32_t cursorColumnOfByte(const ViewSlot& slot, int32_t recordNumber, int32_t byteColumn)
{
  const std::optional<std::string_view> text = tabbedRecord(slot, recordNumber);
  return text ? expandedByteColumn(text->data(), static_cast<int>(text->size()), byteColumn, slot.textEncoding())
              : byteColumn;
}

int32_t byteColumnOfCursor(const ViewSlot& slot, int32_t recordNumber, int32_t cursorColumn)
{
  const std::optional<std::string_view> text = tabbedRecord(slot, recordNumber);
  return text ? storedByteColumn(text->data(), static_cast<int>(text->size()), cursorColumn, slot.textEncoding())
              : cursorColumn;
}

void resetLocateFinds()
{
  for (KeptFind& kept : Finds)
    kept = KeptFind{};
}
