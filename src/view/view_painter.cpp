#include "view/view_painter.h"

#include <algorithm>
#include <optional>

#include "view/exit_module.h"
#include "settings/user_settings.h"
#include "view/display_line.h"
#include "view/exit_line_call.h"
#include "view/record_line_painter.h"
#include "settings/record_columns.h"

namespace {

// Marker text is drawn in the background colour on the marker's own colour, and the rest of the
// line is then filled.
void drawMarker(Canvas& canvas, const ViewMetrics& metrics, const char* text, int length, int background, int y)
{
  canvas.drawText(metrics.margin, y, text, length, UserSettings.backColour, background, FontVariant::Normal);
  fillLineRest(canvas, metrics, metrics.characterX(length), y);
}

} // namespace

bool paintView(ViewSlot& slot, Canvas& canvas, const ViewMetrics& metrics, const PaintRect& update, CaretPlace* caret)
{
  if (caret != nullptr)
    *caret = CaretPlace{};
  if (slot.recordCount < 1)
    return false;

  const int H = metrics.lineHeight;
  const int back = UserSettings.backColour;
  RecordLinePainter linePainter(slot, metrics);
  // Only a paint that finds an exit module loaded prepares its arguments.
  std::optional<ExitLineCall> exitCall;
  if (ParseExit != nullptr)
    exitCall.emplace(slot, metrics, canvas);
  DisplayRowWalker walker(slot, UserSettings.tab != 0, slot.topRecord - 1);
  canvas.setEncoding(slot.textEncoding());
  // The cursor's column as the screen counts it: its record's characters, not its bytes.
  int caretColumn = slot.markColumn;

  // The strip above the first line's band belongs to no line; paint it so that nothing stale
  // shows there.
  if (metrics.bandTop(metrics.baselineOfRow(1)) < metrics.height && update.top > metrics.bandTop(metrics.baselineOfRow(1)))
    canvas.fillRect(0, metrics.bandTop(metrics.baselineOfRow(1)), metrics.width, metrics.height, back);

  int y = metrics.height - H;
  int lastY = metrics.height;
  int rows = 0;
  int caretRow = 0;
  DisplayRow row;
  while (y >= -H && walker.next(row)) {
    ++rows;
    lastY = y;
    if (row.recordIndex <= slot.markRecord - 1)
      caretRow = rows;
    if (row.kind == DisplayRowKind::Record && row.recordIndex == slot.markRecord - 1 &&
        slot.textEncoding() == TextEncoding::Utf8)
      caretColumn = RecordColumns(row.full.text, row.full.length, slot.textEncoding()).displayColumn(slot.markColumn);
    if (metrics.bandBottom(y) < update.top && metrics.bandTop(y) > update.bottom) {
      // The margin left of the text belongs to the line too.
      canvas.fillRect(0, metrics.bandBottom(y), metrics.margin, metrics.bandTop(y), back);
      switch (row.kind) {
      case DisplayRowKind::SelectedMarker:
        drawMarker(canvas, metrics, SelectedMarkerText, sizeof SelectedMarkerText - 1, UserSettings.highColour, y);
        break;
      case DisplayRowKind::PairedMarker:
        drawMarker(canvas, metrics, PairedMarkerText, sizeof PairedMarkerText - 1, UserSettings.locateColour, y);
        break;
      case DisplayRowKind::CommentMarker:
        drawMarker(canvas, metrics, CommentMarkerText, sizeof CommentMarkerText - 1, UserSettings.cmmtColour, y);
        break;
      case DisplayRowKind::Missing:
        fillLineRest(canvas, metrics, metrics.margin, y);
        break;
      case DisplayRowKind::Record: {
        const ShownPart shown = shownPart(row.full, slot.firstColumn, slot.textEncoding());
        const RecordText displayed = shown.text;
        if (displayed.length > 0) {
          // A non-zero answer from the exit means it has drawn the line itself.
          if (!exitCall || !exitCall->call(displayed, row.full, row.firstCommentColumn, row.lastCommentColumn,
                                           row.recordIndex + 1, y))
            linePainter.drawRecordLine(canvas, displayed, row.full, row.firstCommentColumn, row.lastCommentColumn,
                                       row.recordIndex + 1, y, shown.firstByte);
        } else
          fillLineRest(canvas, metrics, metrics.margin, y);
        break;
      }
      }
    }
    y -= H;
  }

  // Below the last line, down to the window's bottom edge.
  const int lastBottom = metrics.bandBottom(lastY);
  if (lastBottom > 0 && update.bottom < lastBottom)
    canvas.fillRect(0, 0, metrics.width, lastBottom, back);

  slot.bottomRecord = walker.recordIndex();

  if (UserSettings.grid != 0) {
    // Each grid line lies just left of column k's text: the margin is not added.
    const int W = metrics.columnWidth;
    for (int k = 10; k <= slot.firstColumn + 1 + metrics.width / W + 10; k += 10) {
      const int x = (k - 1 - slot.firstColumn) * W + W / 2;
      if (x >= metrics.width)
        break;
      if (x >= 0)
        canvas.drawVerticalLine(x, 0, metrics.height, UserSettings.gridColour);
    }
  }

  if (slot.markRecord > 0 && slot.topRecord <= slot.markRecord && slot.markRecord <= slot.bottomRecord &&
      caretRow > 0) {
    CaretPlace place;
    place.shown = true;
    if (slot.markColumn > 0)
      place.x = metrics.characterX(std::clamp(caretColumn - 1 - slot.firstColumn, 0, TabAreaSize));
    else
      place.x = metrics.margin / 2;
    place.y = metrics.baselineOfRow(caretRow);
    place.width = (slot.flags2 & InsertMode) ? 0 : metrics.columnWidth;
    place.height = H;
    canvas.drawCaret(place.x, place.y, place.width, place.height);
    if (caret != nullptr)
      *caret = place;
  }
  return true;
}
