/*
 * Each function builds a RecordColumns over one record's painted text, tab-expanded as the user
 * settings ask, and puts its question to that. Cursor columns count from 1 and byte indexes from
 * 0, hence the shifts by one.
 */
#include "view/cursor_columns.h"

#include "settings/record_columns.h"
#include "settings/user_settings.h"
#include "view/display_line.h"

namespace {

// The record's painted text as columns; a record that is not there is no text at all.
RecordColumns columnsOf(const ViewSlot& slot, int32_t recordNumber, char* area)
{
  // Outside UTF-8 the text makes no difference, so the record is not even looked up.
  if (slot.textEncoding() != TextEncoding::Utf8)
    return RecordColumns(nullptr, 0, slot.textEncoding());
  const std::optional<RecordText> full = fullRecordText(slot, int64_t{recordNumber} - 1, area, UserSettings.tab != 0);
  return full ? RecordColumns(full->text, full->length, slot.textEncoding()) : RecordColumns(nullptr, 0, TextEncoding::Cp437);
}

} // namespace

int screenColumn(const ViewSlot& slot, int32_t recordNumber, int column)
{
  char area[TabAreaSize];
  return columnsOf(slot, recordNumber, area).displayColumn(column);
}

int byteColumnAt(const ViewSlot& slot, int32_t recordNumber, int screen)
{
  char area[TabAreaSize];
  return columnsOf(slot, recordNumber, area).byteColumn(screen);
}

int stepColumn(const ViewSlot& slot, int32_t recordNumber, int column, int step)
{
  char area[TabAreaSize];
  const RecordColumns columns = columnsOf(slot, recordNumber, area);
  if (column < 1 || columns.plain())
    return column + step;
  return (step > 0 ? columns.nextCharacter(column - 1) : columns.previousCharacter(column - 1)) + 1;
}

int characterEndColumn(const ViewSlot& slot, int32_t recordNumber, int column)
{
  char area[TabAreaSize];
  const RecordColumns columns = columnsOf(slot, recordNumber, area);
  if (column < 1 || columns.plain())
    return column;
  // The next character's index from 0 equals this one's last column from 1: three bytes at columns
  // 5 to 7 begin at index 4, and the next character begins at index 7.
  return columns.nextCharacter(column - 1);
}

int characterStartColumn(const ViewSlot& slot, int32_t recordNumber, int column)
{
  char area[TabAreaSize];
  const RecordColumns columns = columnsOf(slot, recordNumber, area);
  // A column past the end of the text has no byte to test and stays as it is.
  if (column < 1 || columns.plain() || column > columns.length())
    return column;
  int index = column - 1;
  while (index > 0 && !columns.startsCharacter(index))
    --index;
  return index + 1;
}
