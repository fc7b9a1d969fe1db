#include "view/display_line.h"

#include "settings/user_settings.h"
#include "language/comment_delimiters.h"
#include "language/text_operations.h"

namespace {

// The record's characters, tab-expanded into `area` (TabAreaSize characters) when asked.
RecordText paintedText(const SourceRecord& record, char* area, bool expandTabs)
{
  RecordText full{record.text, record.text != nullptr ? record.length : 0};
  if (full.length > 0 && expandTabs)
    full = RecordText{area, ::expandTabs(full.text, full.length, area, TabAreaSize)};
  return full;
}

} // namespace

std::optional<RecordText> fullRecordText(const ViewSlot& slot, int64_t recordIndex, char* area, bool expandTabs)
{
  const auto position = LocateRecord(slot, recordIndex);
  if (!position)
    return std::nullopt;
  return paintedText(position->record(), area, expandTabs);
}

RecordText displayedPart(RecordText full, int firstColumn)
{
  if (full.length <= 0)
    return RecordText{full.text, 0};
  if (firstColumn >= full.length)
    return RecordText{full.text, full.length - firstColumn};
  return RecordText{full.text + firstColumn, full.length - firstColumn};
}

bool isCommentRecord(RecordText full, int firstCommentColumn)
{
  const int first = full.length > 0 ? firstNonBlank(full.text, full.length) : 0;
  return firstCommentColumn == first || firstCommentColumn == 1;
}

DisplayRowWalker::DisplayRowWalker(const ViewSlot& slot, bool expandTabs, int32_t startIndex)
    : m_slot(slot), m_expandTabs(expandTabs), m_index(startIndex < 0 ? 0 : startIndex)
{
}

DisplayRowWalker::DisplayRowWalker(const ViewSlot& slot)
    : DisplayRowWalker(slot, UserSettings.tab != 0, slot.topRecord - 1)
{
}

bool DisplayRowWalker::next(DisplayRow& row)
{
  const ViewSlot& s = m_slot;
  for (; m_index < s.recordCount; ++m_index) {
    const int32_t r = m_index;
    // The record is fetched by stepping on from the last one: the walk never goes back to the
    // first block for every record.
    if (m_position && m_position->entry + 1 < m_position->block->count) {
      ++m_position->entry;
    } else if (m_position && m_position->block->next != nullptr && m_position->block->next->count > 0) {
      m_position = RecordPosition{m_position->block->next, 0};
    } else {
      m_position = LocateRecord(s, r);
    }

    row = DisplayRow{};
    row.recordIndex = r;
    if (s.has(RecordsHidden) && s.hiddenFrom <= r && r <= s.hiddenTo) {
      if (m_selectedShown)
        continue;
      m_selectedShown = true;
      row.kind = DisplayRowKind::SelectedMarker;
      ++m_index;
      return true;
    }
    if (s.has(PairCollapsed) && s.collapsedFrom <= r && r <= s.collapsedTo) {
      if (m_pairedShown)
        continue;
      m_pairedShown = true;
      row.kind = DisplayRowKind::PairedMarker;
      ++m_index;
      return true;
    }
    if (!m_position) {
      row.kind = DisplayRowKind::Missing;
      ++m_index;
      return true;
    }
    const RecordText full = paintedText(m_position->record(), m_area, m_expandTabs);
    row.full = full;
    commentSpan(full.text, full.length, s.language, row.firstCommentColumn, row.lastCommentColumn, m_openComment);
    if (s.has(CommentsSuppressed)) {
      if (isCommentRecord(full, row.firstCommentColumn)) {
        if (m_inCommentRun)
          continue;
        m_inCommentRun = true;
        row.kind = DisplayRowKind::CommentMarker;
        ++m_index;
        return true;
      }
      m_inCommentRun = false;
    }
    row.kind = DisplayRowKind::Record;
    ++m_index;
    return true;
  }
  return false;
}

namespace {

// Row (from 1) that record index `target` stands on or is folded into, walking at most
// `maxRows` rows; nothing when it lies further down or past the last record.
std::optional<int> rowOfRecordIndex(const ViewSlot& slot, int32_t target, int maxRows, int* rowsWalked)
{
  DisplayRowWalker walker(slot);
  DisplayRow row;
  int rowNumber = 0;
  while (rowNumber < maxRows && walker.next(row)) {
    if (row.recordIndex > target)
      return rowNumber;  // folded into the marker of the row before
    ++rowNumber;
    if (row.recordIndex == target)
      return rowNumber;
  }
  if (rowsWalked != nullptr)
    *rowsWalked = rowNumber;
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
  return rowOfRecordIndex(slot, recordNumber - 1, maxRows, nullptr);
}

int displayLine(const ViewSlot& slot, int32_t recordNumber)
{
  if (recordNumber <= slot.topRecord)
    return recordNumber;
  int rowsWalked = 0;
  if (const auto row = rowOfRecordIndex(slot, recordNumber - 1, 1 << 30, &rowsWalked))
    return slot.topRecord + *row - 1;
  // Past the last record: one line for each record number beyond it.
  return slot.topRecord + rowsWalked + (recordNumber - slot.recordCount) - 1;
}
