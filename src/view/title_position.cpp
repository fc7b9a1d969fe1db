/*
 * Formats the top record and cursor column as one text with a split index, by which the drawing
 * sets the two parts side by side in different colours.
 */
#include "view/title_position.h"

#include <cstdio>
#include <cstring>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "view/canvas.h"
#include "view/cursor_columns.h"

TitlePosition titlePosition(const ViewSlot& slot)
{
  TitlePosition position;
  // The column as the screen counts it: a character of several bytes is one column.
  const int column = screenColumn(slot, slot.markRecord, slot.markColumn);
  // The precisions are minimum digit counts, padded with zeros; even two full 32-bit values and
  // the colon take at most 23 characters, so `text` holds them whole.
  const int written = std::snprintf(position.text, sizeof position.text, "%.5d:%.3d", slot.topRecord, column);
  position.length = written > 0 ? written : 0;
  const char* colon = std::strchr(position.text, ':');
  // In '00012:005' the colon has index 5, so the record part is 6 characters.
  position.recordPart = colon != nullptr ? static_cast<int>(colon - position.text) + 1 : position.length;
  return position;
}

void drawTitlePosition(Canvas& canvas, const TitlePosition& position, int right, int baseline, int columnWidth)
{
  // Nine characters 8 pixels wide with `right` at 200 start at 128.
  const int left = right - position.length * columnWidth;
  canvas.drawText(left, baseline, position.text, position.recordPart, UserSettings.cmmtColour, ColourWhite,
                  FontVariant::Normal);
  canvas.drawText(left + position.recordPart * columnWidth, baseline, position.text + position.recordPart,
                  position.length - position.recordPart, UserSettings.locateColour, ColourWhite, FontVariant::Normal);
}
