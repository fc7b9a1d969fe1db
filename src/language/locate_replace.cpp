#include "language/locate_replace.h"

#include <algorithm>

#include "document/record_classes.h"
#include "document/replace_record.h"
#include "document/undo_history.h"
#include "language/locate_find.h"
#include "language/locate_view_link.h"

std::optional<std::string> spliceReplacement(std::string_view record, int column, int foundLength,
                                             std::string_view replacement)
{
  if (record.size() >= static_cast<size_t>(ReplaceRecordLimit))
    return std::nullopt;
  const size_t before = static_cast<size_t>(std::clamp<int64_t>(int64_t{column} - 1, 0, static_cast<int64_t>(record.size())));
  const size_t after = std::min(record.size(), before + static_cast<size_t>(std::max(foundLength, 0)));
  std::string spliced;
  spliced.reserve(record.size() + replacement.size());
  spliced.append(record.substr(0, before));
  spliced.append(replacement);
  spliced.append(record.substr(after));
  return spliced;
}

ReplaceResult replaceLocated(ViewSlot& slot, std::string_view replacement)
{
  // The find, not the cursor: a click since the find has moved the cursor but not the string.
  const std::optional<LocateFind> find = standingFind(slot);
  if (!find || !find->replaceable)
    return ReplaceResult::NoRecord;
  const int32_t index = find->recordNumber - 1;
  const std::optional<RecordPosition> position = LocateRecord(slot, index);
  if (!position)
    return ReplaceResult::NoRecord;
  const SourceRecord& record = position->record();
  // The found column counts the record's own bytes, tabs among them, whatever the Tab option
  // shows: the bytes replaced are the bytes found.
  const std::string_view stored(record.text(), static_cast<size_t>(std::max(record.length(), 0)));
  const std::optional<std::string> spliced =
      spliceReplacement(stored, find->column, static_cast<int>(find->text.size()), replacement);
  if (!spliced)
    return ReplaceResult::TooLong;
  // A record of fewer than 256 bytes and a replacement of at most 31 make one more record at
  // most. Its room is had before the backout store takes the old text: a replacement that runs
  // out of memory then leaves no backout of a change that never was.
  reserveRecordClasses(slot, 1);
  const LocateViewLink& link = locateViewLink();
  if (link.keepForBackout && !link.keepForBackout(index, stored))
    return ReplaceResult::NotWritten;
  // One line: what passes the record length goes on in continuation records, saved back as one.
  // One step to undo; a redo puts the view back on the replacement, where it stands below.
  const UndoScope step(slot);
  if (!ReplaceRecord(1, *position, spliced->data(), static_cast<int64_t>(spliced->size()), slot)) {
    throwIfReplaceRanOutOfMemory();
    return ReplaceResult::NotWritten;
  }
  setDocumentModified(slot, true);
  DiscardStructureList(slot);
  // What of the replacement stays in the record itself; the rest went on into the next one.
  const std::string_view kept =
      replacement.substr(0, static_cast<size_t>(std::max(ReplaceRecordLimit - (find->column - 1), 0)));
  const int32_t length = static_cast<int32_t>(kept.size());
  slot.topRecord = find->recordNumber;
  slot.markRecord = find->recordNumber;
  slot.markColumn = cursorColumnOfByte(slot, find->recordNumber, find->column + std::max(length, 1) - 1);
  rememberFind(slot, LocateFind{find->recordNumber, find->column, std::string(kept), false, slot.markColumn});
  return ReplaceResult::Replaced;
}
