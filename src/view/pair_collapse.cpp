#include "view/pair_collapse.h"

#include <algorithm>
#include <optional>

#include "language/comment_delimiters.h"
#include "language/text_operations.h"
#include "view/record_stepper.h"

namespace {

bool wordCharacter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The first occurrence of `word` at or after column `from`, or 0; with `wholeWord` an occurrence
// joined to a letter, digit or "_" on either side counts as none (and hides later ones).
int occurrence(const char* word, int wordLength, const char* text, int limit, int from, bool wholeWord)
{
  const int column = findText(word, wordLength, text, limit, from);
  if (column == 0 || !wholeWord)
    return column;
  const int after = column + wordLength;  // the column just past the word
  if (after <= limit && wordCharacter(text[after - 1]))
    return 0;
  if (column > 1 && wordCharacter(text[column - 2]))
    return 0;
  return column;
}

// The earlier of two columns, 0 standing for none.
int earlier(int a, int b)
{
  if (a == 0)
    return b;
  if (b == 0)
    return a;
  return std::min(a, b);
}

// Language 4 takes the lower-case spelling only when the upper-case one is nowhere to be found.
int eitherCase(const char* upper, const char* lower, int length, const char* text, int limit, int from)
{
  if (findText(upper, length, text, limit, from) != 0)
    return occurrence(upper, length, text, limit, from, true);
  return occurrence(lower, length, text, limit, from, true);
}

} // namespace

int pairDepth(const char* text, int length, int limit, int depth, int startColumn, int language)
{
  if (language < 3 || language > 5)
    return depth;
  // Only the record's own characters can be examined, whatever the limit says.
  const int L = std::min(limit, length);
  int p = startColumn;
  while (p <= L && depth > 0) {
    int closer = 0;
    int opener = 0;
    if (language == 5) {
      closer = findText("}", 1, text, L, p);
      opener = findText("{", 1, text, L, p);
    } else {
      closer = earlier(occurrence("END", 3, text, L, p, true), occurrence("end", 3, text, L, p, true));
      if (language == 3)
        opener = earlier(occurrence("BEGIN", 5, text, L, p, true), occurrence("begin", 5, text, L, p, true));
      else
        opener = earlier(eitherCase("DO", "do", 2, text, L, p), eitherCase("BEGIN", "begin", 5, text, L, p));
    }
    if (closer == 0 && opener == 0)
      break;
    // Both found: the earlier applies (they never start in the same column).
    if (opener != 0 && (closer == 0 || opener < closer)) {
      ++depth;
      p = opener + 1;
    } else {
      --depth;
      p = closer + 1;
    }
  }
  return depth;
}

int32_t closingRecordOf(const ViewSlot& slot, int32_t openerIndex, int openerColumn)
{
  bool openComment = false;
  // The depth reached after the record, scanning its displayed part from `from`.
  const auto scan = [&](const SourceRecord& record, int depth, int from) {
    const int length = record.text() != nullptr ? record.length() : 0;
    const char* shown = record.text() + std::min(slot.firstColumn, std::max(length, 0));
    const int shownLength = std::max(length - slot.firstColumn, 0);
    int first = 0;
    int last = 0;
    commentSpan(shown, shownLength, slot.language, first, last, openComment);
    // From the comment's start on nothing counts.
    const int limit = first > 0 ? first : shownLength + 1;
    return pairDepth(shown, shownLength, limit, depth, from, slot.language);
  };

  RecordStepper records(slot);
  std::optional<RecordPosition> position = records.at(openerIndex);
  if (!position)
    return slot.recordCount;
  // The clicked opener counts as depth 1: the scan starts just after the clicked column.
  int depth = scan(position->record(), 1, openerColumn - slot.firstColumn + 1);
  if (depth <= 0)
    return openerIndex;
  for (int32_t j = openerIndex + 1; j < slot.recordCount; ++j) {
    if (!(position = records.at(j)))
      break;
    depth = scan(position->record(), depth, 1);
    if (depth <= 0)
      return j;
  }
  return slot.recordCount;
}
