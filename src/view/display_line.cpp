/*
 * Turns records into window rows. DisplayRowWalker goes down the record indexes and gives one row
 * for each record or fold, taking comment states from CommentClasses and record texts from
 * RecordStepper; the row lookups at the end count the rows it yields. Its fold flags last for the
 * whole walk, so a lookup begins with a fresh walker at the top record.
 */
#include "view/display_line.h"

#include <algorithm>

#include "settings/user_settings.h"
#include "language/comment_delimiters.h"
#include "language/text_operations.h"
#include "settings/record_columns.h"

RecordText paintedText(const SourceRecord& record, char* area, bool expandTabs, TextEncoding encoding)
{
  // A record without text counts as empty, whatever length it carries. The result points either at
  // the record's own characters or into `area`, so it lives no longer than the one it uses.
  RecordText full{record.text(), record.text() != nullptr ? record.length() : 0};
  if (full.length > 0 && expandTabs)
    full = RecordText{area, encoding == TextEncoding::Utf8
                                ? expandTabsInColumns(full.text, full.length, area, TabAreaSize, encoding)
                                : ::expandTabs(full.text, full.length, area, TabAreaSize)};
  return full;
}

std::optional<RecordText> fullRecordText(const ViewSlot& slot, int64_t recordIndex, char* area, bool expandTabs)
{
  const auto position = LocateRecord(slot, recordIndex);
  if (!position)
    return std::nullopt;
  return paintedText(position->record(), area, expandTabs, slot.textEncoding());
}

RecordText displayedPart(RecordText full, int firstColumn)
{
  if (full.length <= 0)
    return RecordText{full.text, 0};
  // The length comes out as 0 or less here, and the text pointer stays at the start rather than
  // moving past the end.
  if (firstColumn >= full.length)
    return RecordText{full.text, full.length - firstColumn};
  return RecordText{full.text + firstColumn, full.length - firstColumn};
}

ShownPart shownPart(RecordText full, int firstColumn, TextEncoding encoding)
{
  const RecordColumns columns(full.text, full.length, encoding);
  if (columns.plain())
    return ShownPart{displayedPart(full, firstColumn), firstColumn};
  int first = columns.byteOfColumn(firstColumn);
  // With a wide character on columns 0 and 1 and one column scrolled out, the byte found belongs
  // to column 0, so the part starts at the next character.
  if (columns.columnOfByte(first) < firstColumn)
    first = columns.nextCharacter(first);  // the right half of a wide character at the edge
  if (first >= full.length)
    return ShownPart{RecordText{full.text, full.length - first}, first};
  return ShownPart{RecordText{full.text + first, full.length - first}, first};
}

bool isCommentRecord(RecordText full, int firstCommentColumn)
{
  const int first = full.length > 0 ? firstNonBlank(full.text, full.length) : 0;
  return firstCommentColumn == first || firstCommentColumn == 1;
}

// A negative start, as a top record of 0 gives, becomes index 0.
DisplayRowWalker::DisplayRowWalker(const ViewSlot& slot, bool expandTabs, int32_t startIndex)
    : m_slot(slot), m_expandTabs(expandTabs), m_index(startIndex < 0 ? 0 : startIndex), m_classes(slot, expandTabs),
      m_records(slot)
{
}

DisplayRowWalker::DisplayRowWalker(const ViewSlot& slot)
    : DisplayRowWalker(slot, UserSettings.tab != 0, slot.topRecord - 1)
{
}

int32_t DisplayRowWalker::nextFoldStart(int32_t index) const
{
  const ViewSlot& s = m_slot;
  int32_t limit = s.recordCount;
  // A fold counts only when it begins after `index` and is not reversed. From index 10, with
  // records 20 to 30 hidden and a pair collapsed at 15 to 18, the limit is 15.
  if (s.has(RecordsHidden) && s.hiddenFrom > index && s.hiddenFrom <= s.hiddenTo)
    limit = std::min(limit, s.hiddenFrom);
  if (s.has(PairCollapsed) && s.collapsedFrom > index && s.collapsedFrom <= s.collapsedTo)
    limit = std::min(limit, s.collapsedFrom);
  return limit;
}

bool DisplayRowWalker::next(DisplayRow& row)
{
  const ViewSlot& s = m_slot;
  while (m_index < s.recordCount) {
    const int32_t r = m_index;
    row = DisplayRow{};
    row.recordIndex = r;
    // The hidden range is tested first, so it wins over a collapsed pair or a comment run on the
    // same record. With indexes 5 to 9 hidden, 5 gives the marker, and the next call finds 6 still
    // hidden and jumps to 10.
    if (s.has(RecordsHidden) && s.hiddenFrom <= r && r <= s.hiddenTo) {
      if (m_selectedShown) {
        m_index = std::min(s.hiddenTo + 1, s.recordCount);
        continue;
      }
      m_selectedShown = true;
      row.kind = DisplayRowKind::SelectedMarker;
      ++m_index;
      return true;
    }
    if (s.has(PairCollapsed) && s.collapsedFrom <= r && r <= s.collapsedTo) {
      if (m_pairedShown) {
        // Hidden records inside the pair still take the hidden range's marker: they come first.
        int32_t end = std::min(s.collapsedTo + 1, s.recordCount);
        // With a pair at 10 to 30 and 15 to 20 hidden, the walk goes from 11 to 15 for the hidden
        // marker, then from 16 to 21, and from there to 31 without a second pair marker.
        if (s.has(RecordsHidden) && s.hiddenFrom > r && s.hiddenFrom <= s.hiddenTo)
          end = std::min(end, s.hiddenFrom);
        m_index = end;
        continue;
      }
      m_pairedShown = true;
      row.kind = DisplayRowKind::PairedMarker;
      ++m_index;
      return true;
    }
    if (s.has(CommentsSuppressed)) {
      if (m_classes.isCommentRecord(r)) {
        if (m_inCommentRun) {
          // The record at r is itself a comment record and the fold limit lies beyond it, so this
          // moves forward at least one record.
          m_index = m_classes.endOfCommentRun(r, nextFoldStart(r));
          continue;
        }
        m_inCommentRun = true;
        row.kind = DisplayRowKind::CommentMarker;
        ++m_index;
        return true;
      }
      // Only a record that is no comment ends the run: one interrupted by a hidden range or
      // collapsed pair goes on behind it without a new marker.
      m_inCommentRun = false;
    }

    const std::optional<RecordPosition> position = m_records.at(r);
    ++m_index;
    if (!position) {
      row.kind = DisplayRowKind::Missing;
      return true;
    }
    row.full = paintedText(position->record(), m_area, m_expandTabs, s.textEncoding());
    // The state is asked for afresh for each record, because records folded away since the last
    // row were never passed through commentSpan here.
    bool open = m_classes.openBefore(r);
    commentSpan(row.full.text, row.full.length, s.language, row.firstCommentColumn, row.lastCommentColumn, open);
    row.kind = DisplayRowKind::Record;
    return true;
  }
  return false;
}

namespace {

// Row (from 1) that record index `target` stands on or is folded into, walking at most
// `maxRows` rows; nothing when it lies further down or past the last record.
std::optional<int> rowOfRecordIndex(const ViewSlot& slot, int32_t target, int maxRows, int* rowsWalked,
                                    int32_t* walkedTo)
{
  DisplayRowWalker walker(slot);
  DisplayRow row;
  int rowNumber = 0;
  while (rowNumber < maxRows && walker.next(row)) {
    // The row just fetched is not counted yet, so rowNumber is still the marker's row.
    if (row.recordIndex > target)
      return rowNumber;  // folded into the marker of the row before
    ++rowNumber;
    if (row.recordIndex == target)
      return rowNumber;
  }
  // Both outputs are filled in only when the walk ends without reaching the target; the returns
  // inside the loop leave them untouched.
  if (rowsWalked != nullptr)
    *rowsWalked = rowNumber;
  if (walkedTo != nullptr)
    *walkedTo = walker.recordIndex();
  // A run of folded records at the end of the file belongs to the last row.
  if (rowNumber > 0 && rowNumber < maxRows && target < slot.recordCount)
    return rowNumber;
  return std::nullopt;
}

} // namespace

std::optional<int> windowRowOfRecord(const ViewSlot& slot, int32_t recordNumber, int maxRows)
{
  if (recordNumber < slot.topRecord)
    return std::nullopt;
  return rowOfRecordIndex(slot, recordNumber - 1, maxRows, nullptr, nullptr);
}

int displayLine(const ViewSlot& slot, int32_t recordNumber, int maxRows)
{
  if (recordNumber <= slot.topRecord)
    return recordNumber;
  int rowsWalked = 0;
  int32_t walkedTo = 0;
  if (const auto row = rowOfRecordIndex(slot, recordNumber - 1, maxRows, &rowsWalked, &walkedTo))
    return slot.topRecord + *row - 1;
  // Beyond the rows walked (or past the last record): one line for each record not walked, which
  // is never less than the record's own line.
  return slot.topRecord + rowsWalked + (recordNumber - 1 - walkedTo);
}
