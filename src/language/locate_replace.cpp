/*
 * Overwrites the string found last by building the whole new record text in a local buffer and
 * handing it to writeReplacedRecord. The position comes from the view's markRecord and markColumn
 * but the length from the shared LocateString, so that text must still be the one that was found.
 * The view's own fields are changed here only after the write has succeeded.
 */
#include "language/locate_replace.h"

#include <algorithm>
#include <cstring>

#include "document/replace_record.h"
#include "language/locate_string.h"
#include "language/text_operations.h"
#include "settings/user_settings.h"

std::optional<int> spliceReplacement(const char* record, int length, int column, int foundLength,
                                     std::string_view replacement, char (&out)[ReplaceBufferSize])
{
  // The longest record accepted has 255 characters. The result can still outgrow the buffer: 250
  // characters with 2 replaced by 10 would give 258, and append drops the last two.
  if (length >= ReplaceBufferSize)
    return std::nullopt;
  fillChars(out, ' ', ReplaceBufferSize);
  int used = 0;
  const auto append = [&out, &used](const char* from, int count) {
    count = std::min(count, ReplaceBufferSize - used);
    if (count <= 0)
      return;
    std::memcpy(out + used, from, static_cast<size_t>(count));
    used += count;
  };
  const int before = std::clamp(column - 1, 0, length);
  append(record, before);
  append(replacement.data(), static_cast<int>(replacement.size()));
  // For the record abcdef with column 3, found length 2 and replacement XYZ, before is 2 and after
  // is 4, so the result is abXYZef and 7 is returned.
  const int after = column - 1 + foundLength;
  if (after < length)
    append(record + after, length - after);
  return used;
}

ReplaceResult replaceLocated(ViewSlot& slot, std::string_view replacement)
{
  if (slot.markRecord < 1 || slot.markColumn < 1)
    return ReplaceResult::NoRecord;
  const std::optional<RecordPosition> position = LocateRecord(slot, slot.markRecord - 1);
  if (!position)
    return ReplaceResult::NoRecord;
  const SourceRecord& record = position->record();
  const char* text = record.text != nullptr ? record.text : "";
  int length = record.text != nullptr ? record.length : 0;
  char expanded[ReplaceBufferSize];
  if (UserSettings.tab != 0 && length > 0) {
    length = expandTabs(text, length, expanded, ReplaceBufferSize);
    text = expanded;
  }
  const int n = std::max(0, std::min<int>(LocateString.length, LocateStringSize));
  char replaced[ReplaceBufferSize];
  const std::optional<int> newLength = spliceReplacement(text, length, slot.markColumn, n, replacement, replaced);
  if (!newLength)
    return ReplaceResult::TooLong;
  if (!writeReplacedRecord(slot, slot.markRecord - 1, replaced, *newLength))
    return ReplaceResult::NotWritten;
  // The next find starts at markColumn + 1: a find at column 5 with n = 3 leaves 7 here, and the
  // search goes on from column 8.
  slot.markColumn = slot.markColumn + n - 1;
  slot.set(Modified, true);
  DiscardStructureList(slot);
  return ReplaceResult::Replaced;
}

bool writeReplacedRecord(ViewSlot& slot, int32_t recordIndex, const char* text, int length)
{
  const std::optional<RecordPosition> position = LocateRecord(slot, recordIndex);
  return position && ReplaceRecord(1, *position, text, length, slot);
}
