#include "view/hit_test.h"

#include <cstring>

#include "settings/record_columns.h"
#include "settings/user_settings.h"

std::optional<HitResult> hitTest(const ViewSlot& slot, int x, int y, const ViewMetrics& m)
{
  const int H = m.lineHeight;
  const int T = m.height;
  if (x < m.margin / 2 || x > m.width - m.margin / 2 || y > T - H / 2 || y < H / 2)
    return std::nullopt;
  if (slot.recordCount < 1)
    return std::nullopt;
  const int k = (T - y) / H;
  const int baseline = T - ((H + T - y - 1) / H) * H;

  // The record on row k (from 0) under the same rules as painting; a row below the last one
  // gives the last record.
  int32_t index = slot.recordCount - 1;
  DisplayRowWalker walker(slot);
  DisplayRow row;
  for (int rowNumber = 0; walker.next(row); ++rowNumber) {
    if (rowNumber == k) {
      index = row.recordIndex;
      break;
    }
  }
  if (index >= slot.recordCount)
    index = slot.recordCount - 1;

  HitResult hit;
  char area[TabAreaSize];
  const std::optional<RecordText> full = fullRecordText(slot, index, area, UserSettings.tab != 0);
  if (!full)
    return std::nullopt;
  // A record scrolled out to the left shows nothing, and nothing of it can be clicked.
  const ShownPart part = shownPart(*full, slot.firstColumn, slot.textEncoding());
  const RecordText shown = part.text;
  hit.length = shown.length > 0 ? shown.length : 0;
  hit.firstByte = part.firstByte;
  std::memcpy(hit.text, shown.text, static_cast<size_t>(hit.length));
  const RecordColumns columns(full->text, full->length, slot.textEncoding());
  const int shownColumns = hit.length > 0 ? columns.columnOfByte(full->length) - slot.firstColumn : 0;

  // Characters stand on the column grid: q is the first column whose left edge is not left of
  // the pointer, so a click inside a character gives that character.
  int q = 0;
  if (hit.length >= 1) {
    q = shownColumns;
    for (int i = 0; i < shownColumns; ++i) {
      if (m.characterX(i) >= x) {
        q = i;
        break;
      }
    }
    hit.column = columns.byteColumn(q + slot.firstColumn);
    // The character the column falls in (the left half of a wide one) is where the cursor goes.
    q = columns.displayColumn(hit.column) - slot.firstColumn;
  }
  if (hit.column > 0) {
    hit.px = m.characterX(q);
    hit.py = baseline;
  } else {
    hit.px = m.margin / 2;
    hit.py = baseline;
  }
  hit.recordNumber = index + 1;
  return hit;
}

std::optional<CellResult> cellPosition(const ViewSlot& slot, int recordNumber, int column, const ViewMetrics& m)
{
  char area[TabAreaSize];
  const std::optional<RecordText> full = fullRecordText(slot, int64_t{recordNumber} - 1, area, UserSettings.tab != 0);
  if (!full)
    return std::nullopt;
  CellResult cell;
  cell.fullLength = full->length;
  cell.length = shownPart(*full, slot.firstColumn, slot.textEncoding()).text.length;
  const int index = RecordColumns(full->text, full->length, slot.textEncoding()).displayColumn(column) - slot.firstColumn - 1;
  cell.x = index < 0 ? m.margin : m.characterX(index);
  // Only rows inside the window matter: the walk stops one row below it rather than running on
  // through the rest of the file.
  const std::optional<int> row = windowRowOfRecord(slot, recordNumber, m.rowCount() + 1);
  if (!row)
    return std::nullopt;
  cell.baseline = m.baselineOfRow(*row);
  if (!(0 < cell.baseline && cell.baseline < m.height && 0 < cell.x && cell.x < m.width))
    return std::nullopt;
  return cell;
}
