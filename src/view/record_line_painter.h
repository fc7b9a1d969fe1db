#pragma once
// Draws one record line: its base text with comment and select-area colours, then the isolated
// label, the located string, branch mnemonics and keywords over it. The overlays decide each
// character's final colours in that order; the line then goes to the canvas as runs of equal
// colours, one text call per run.

#include <cstdint>
#include <optional>

#include "document/view_slot.h"
#include "view/canvas.h"
#include "view/display_line.h"
#include "view/view_metrics.h"

// For the column range [first, end) of the record with `firstColumn` columns scrolled out: the
// index of its first visible character in the displayed text and how many characters show.
struct VisibleSpan {
  int first = 0;
  int count = 0;
};
std::optional<VisibleSpan> visibleSpan(int firstColumn, int endColumn, int offset);

// Fills from x to the window's right edge over the band of the line with baseline y.
void fillLineRest(Canvas& canvas, const ViewMetrics& metrics, int x, int y);

// Built once per paint: the colours, the options and the view's keywords stay fixed while the
// lines are drawn.
class RecordLinePainter {
public:
  RecordLinePainter(const ViewSlot& slot, const ViewMetrics& metrics);

  // Draws record `recordNumber` (from 1) on baseline y, from x = M to the right edge. `displayed`
  // is the full text from byte `firstByte` on (the part right of the `firstColumn` columns
  // scrolled out; -1: `firstColumn` bytes in, as for text of one byte a column) and is not
  // empty; the comment columns are those of `commentSpan` on the full text. Colours are worked
  // out byte by byte; each character then stands on the columns the view's encoding gives it.
  void drawRecordLine(Canvas& canvas, RecordText displayed, RecordText full, int firstCommentColumn,
                      int lastCommentColumn, int32_t recordNumber, int y, int firstByte = -1);

private:
  struct Cell {
    int colour;
    int background;
    FontVariant font;
  };

  void colourBase(int length, int fullEnd, int commentStart, int commentEnd, bool selectBase, int selectStart,
                  int selectEnd);
  void paint(int from, int count, int colour);
  void markBranch(RecordText displayed, int limit);
  void markKeywords(RecordText displayed, int limit, bool touchesArea, int selectStart, int selectEnd);

  const ViewSlot& m_slot;
  const ViewMetrics& m_metrics;
  int m_offset = 0;  // bytes of the full text left of the displayed part
  bool m_keywordOption;
  int m_text, m_back, m_comment, m_commentBack, m_select, m_high, m_locate, m_branch;
  int m_keywordRows[128];  // rows of the keyword table in the view's language, in table order
  int m_keywordRowCount = 0;
  Cell m_cells[MaxRecordLength + 1];
  char m_upper[TabAreaSize];
};
