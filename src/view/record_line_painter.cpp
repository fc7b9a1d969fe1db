#include "view/record_line_painter.h"

#include <algorithm>
#include <bitset>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "language/character_tables.h"
#include "language/isolated_label.h"
#include "language/keyword_table.h"
#include "language/locate_string.h"
#include "language/text_operations.h"
#include "settings/record_columns.h"

// Turns record columns [firstColumn, endColumn) into cell indexes when `offset` columns are
// scrolled off to the left; column offset + 1 lands in cell 0. Columns 5 to 9 (end 10) give first
// 2, count 5 at offset 2, but first 0, count 2 at offset 7, where just columns 8 and 9 remain.
std::optional<VisibleSpan> visibleSpan(int firstColumn, int endColumn, int offset)
{
  if (endColumn < offset)
    return std::nullopt;
  VisibleSpan span;
  if (offset < firstColumn) {
    span.first = firstColumn - offset - 1;
    span.count = endColumn - firstColumn;
  } else {
    span.first = 0;
    span.count = endColumn - offset - 1;
  }
  // An end equal to the offset gives -1 here; an end one past it gives an empty span, which
  // callers' loops simply pass over.
  if (span.count < 0)
    return std::nullopt;
  return span;
}

void fillLineRest(Canvas& canvas, const ViewMetrics& metrics, int x, int y)
{
  if (x < metrics.width)
    canvas.fillRect(x, metrics.bandBottom(y), metrics.width, metrics.bandTop(y), UserSettings.backColour);
}

RecordLinePainter::RecordLinePainter(const ViewSlot& slot, const ViewMetrics& metrics)
    : m_slot(slot), m_metrics(metrics), m_keywordOption(UserSettings.keyword != 0),
      m_text(UserSettings.textColour), m_back(UserSettings.backColour), m_comment(UserSettings.cmmtColour),
      // A comment background left at its default, the background index, follows the Background.
      m_commentBack(UserSettings.cmtBackColour == 0 ? UserSettings.backColour : UserSettings.cmtBackColour),
      m_select(UserSettings.selectColour),
      m_high(UserSettings.highColour), m_locate(UserSettings.locateColour), m_branch(UserSettings.branchColour)
{
  // Only the view's own keywords are looked for on each line; the table order is kept because
  // later keywords paint over earlier ones.
  const int rows = KeywordTable.usableRows();
  for (int i = 0; i < rows && i < KeywordTableRows; ++i) {
    const KeywordEntry& entry = KeywordTable.rows[static_cast<size_t>(i)];
    // A keyword of no characters would be found again at the same column for ever.
    if (entry.language == slot.language && entry.length >= 1 && entry.length <= KeywordTextSize)
      m_keywordRows[m_keywordRowCount++] = i;
  }
}

// Changes the text colour alone: the background from colourBase stays, so a label or located
// string inside the select area still shows as selected.
void RecordLinePainter::paint(int from, int count, int colour)
{
  for (int i = std::max(from, 0); i < from + count && i <= MaxRecordLength; ++i)
    m_cells[i].colour = colour;
}

void RecordLinePainter::colourBase(int length, int fullEnd, int commentStart, int commentEnd, bool selectBase,
                                   int selectStart, int selectEnd)
{
  // Cut the record at the comment and select columns; each range takes its colours whole.
  int cuts[6] = {1, fullEnd, commentStart, commentEnd, selectBase ? selectStart : 1, selectBase ? selectEnd : 1};
  for (int& cut : cuts)
    cut = std::clamp(cut, 1, fullEnd);
  std::sort(std::begin(cuts), std::end(cuts));
  const int offset = m_offset;
  for (int k = 0; k + 1 < 6; ++k) {
    const int a = cuts[k];
    const int b = cuts[k + 1];
    if (a >= b)
      continue;
    const bool inComment = a >= commentStart && a < commentEnd;
    const bool inSelect = selectBase && a >= selectStart && a < selectEnd;
    const Cell cell{inComment ? m_comment : m_text,
                    inSelect ? m_select : (inComment ? m_commentBack : m_back), FontVariant::Normal};
    const auto span = visibleSpan(a, b, offset);
    if (!span)
      continue;
    for (int i = span->first; i < span->first + span->count && i < length; ++i)
      m_cells[i] = cell;
  }
}

// Finds the operation code as a position p counted from 1, 0 meaning none, and colours it if its
// first letter marks a branch. For "LOOP B X" the first blank is q = 5, the search after it yields
// 1, and p = 6 is the B.
void RecordLinePainter::markBranch(RecordText displayed, int limit)
{
  const char* text = displayed.text;
  int p = 0;
  if (text[0] == ' ') {
    p = firstNonBlank(text, limit);
  } else {
    // A label stands in the first column: the operation code follows the first blank and starts
    // before column L.
    const int q = firstBlank(text, limit);
    if (q > 0 && q < limit) {
      const int after = firstNonBlank(text + q, limit - q - 1);
      p = after > 0 ? q + after : 0;
    }
  }
  if (p < 1)
    return;
  const char first = text[p - 1];
  const bool branch = m_slot.language == 1 ? first == 'B' : (first == 'J' || first == 'j');
  if (!branch)
    return;
  // At most six characters are examined, fewer near the end of the line, so the scan stays within
  // the displayed text.
  const int count = spanToAny(text + p - 1, std::min(6, displayed.length - p + 1), " \r\n\t", SpanForward);
  paint(p - 1, count, m_branch);
}

void RecordLinePainter::markKeywords(RecordText displayed, int limit, bool touchesArea, int selectStart,
                                     int selectEnd)
{
  if (m_keywordRowCount == 0 || limit < 1)
    return;
  const char* search = displayed.text;
  if (m_slot.language == 3 || m_slot.language == 4) {
    upperCaseCopy(displayed.text, displayed.length, m_upper, TabAreaSize);
    search = m_upper;
    limit = std::min(limit, TabAreaSize);
  }
  // Which characters the searched part holds: a keyword whose first character is not among them
  // cannot be there, and most of the table is passed over without a search.
  std::bitset<256> present;
  for (int i = 0; i < limit; ++i)
    present.set(static_cast<unsigned char>(search[i]));
  const int offset = m_offset;
  for (int k = 0; k < m_keywordRowCount; ++k) {
    const KeywordEntry& entry = KeywordTable.rows[static_cast<size_t>(m_keywordRows[k])];
    if (!present.test(static_cast<unsigned char>(entry.text[0])))
      continue;
    for (int p = 1; p <= limit;) {
      p = findKeyword(entry.text, entry.length, search, limit, p);
      if (p < 1)
        break;
      // A keyword that touches the select area leaves the select background showing.
      const bool leaveBackground = touchesArea && p <= selectEnd - offset && p + entry.length >= selectStart - offset;
      const int background = entry.backColour == ColourDefault ? m_back : entry.backColour;
      const FontVariant font = (entry.attributes & KeywordUnderscored) ? FontVariant::Underscored : FontVariant::Normal;
      for (int i = p - 1; i < p - 1 + entry.length && i < displayed.length; ++i) {
        m_cells[i].colour = entry.textColour;
        m_cells[i].font = font;
        if (!leaveBackground)
          m_cells[i].background = background;
      }
      p += entry.length;
    }
  }
}

void RecordLinePainter::drawRecordLine(Canvas& canvas, RecordText displayed, RecordText full,
                                       int firstCommentColumn, int lastCommentColumn, int32_t recordNumber, int y,
                                       int firstByte)
{
  const ViewSlot& s = m_slot;
  m_offset = firstByte >= 0 ? firstByte : s.firstColumn;
  const int length = std::min(displayed.length, MaxRecordLength);
  const int fullEnd = full.length + 1;  // E, the column just past the record

  // Comment range [CS, CE); with the Keyword option off the line is drawn as if it had none.
  int commentStart = fullEnd;
  int commentEnd = fullEnd;
  if (m_keywordOption && firstCommentColumn >= 1) {
    commentStart = firstCommentColumn;
    commentEnd = std::min(lastCommentColumn + 1, fullEnd);
  }
  int displayedCommentStart = 0;  // DCS
  if (m_keywordOption && firstCommentColumn >= 1)
    displayedCommentStart = commentStart - m_offset > 0 ? commentStart - m_offset : 1;

  // Select range [SC, EC) on this record, its ends in order.
  int32_t startRecord = s.markRecord, endRecord = s.markEndRecord;
  int startColumn = s.markColumn, endColumn = s.markEndColumn;
  if (endRecord < startRecord) {
    std::swap(startRecord, endRecord);
    std::swap(startColumn, endColumn);
  } else if (endRecord == startRecord && endColumn < startColumn) {
    std::swap(startColumn, endColumn);
  }
  int selectStart = startColumn;
  int selectEnd = endColumn > 0 ? endColumn + 1 : endColumn;
  if (recordNumber != startRecord)
    selectStart = 1;
  if (recordNumber != endRecord)
    selectEnd = fullEnd;
  const bool inArea = s.has(AreaMarked) && startRecord <= recordNumber && recordNumber <= endRecord;
  const bool selectBase = inArea && !(recordNumber == endRecord && endColumn <= 0);

  colourBase(length, fullEnd, commentStart, commentEnd, selectBase, selectStart, selectEnd);
  for (int i = 0; i < length; ++i)
    m_cells[i].font = FontVariant::Normal;

  if (IsolatedLabel.usable()) {
    const int p = findText(IsolatedLabel.text, IsolatedLabel.length, displayed.text, length, 1);
    if (p > 0)
      paint(p - 1, IsolatedLabel.length, m_high);
  }
  if (LocateString.length > 0) {
    const int patternLength = std::min<int>(LocateString.length, LocateStringSize);
    const char* search = displayed.text;
    int searchLength = length;
    if (!LocateString.caseSensitive) {
      searchLength = upperCaseCopy(displayed.text, length, m_upper, TabAreaSize);
      search = m_upper;
    }
    const int p = findText(LocateString.text, patternLength, search, searchLength, 1);
    if (p > 0)
      paint(p - 1, patternLength, m_locate);
  }
  if (m_keywordOption) {
    const int limit = displayedCommentStart > 0 ? std::min(displayedCommentStart, length) : length;
    if (s.language == 1 || s.language == 2)
      markBranch(RecordText{displayed.text, length}, limit);
    markKeywords(RecordText{displayed.text, length},
                 displayedCommentStart > 0 ? std::min(displayedCommentStart - 1, length) : length,
                 inArea, selectStart, selectEnd);
  }

  // Where each byte stands: for text of one byte a column, at its own index.
  const RecordColumns columns(full.text, full.length, s.textEncoding());
  const int firstColumn = s.firstColumn;
  const auto columnOf = [&](int i) { return columns.plain() ? i : columns.columnOfByte(m_offset + i) - firstColumn; };
  if (!columns.plain()) {
    // A character takes the colours of its first byte: a run never ends inside one.
    for (int i = 1; i < length; ++i)
      if (!columns.startsCharacter(m_offset + i))
        m_cells[i] = m_cells[i - 1];
  }

  // One text call for each run of equal colours and font.
  int from = 0;
  for (int i = 1; i <= length; ++i) {
    if (i < length && m_cells[i].colour == m_cells[from].colour && m_cells[i].background == m_cells[from].background &&
        m_cells[i].font == m_cells[from].font)
      continue;
    canvas.drawText(m_metrics.characterX(columnOf(from)), y, displayed.text + from, i - from, m_cells[from].colour,
                    m_cells[from].background, m_cells[from].font);
    from = i;
  }
  fillLineRest(canvas, m_metrics, m_metrics.characterX(columnOf(length)), y);
}
