// Random records through every record operation; each copy is an exact-size heap block, so any
// read or write beyond the counted text is caught by the address sanitizer.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "language/comment_delimiters.h"
#include "language/isolated_label.h"
#include "language/keyword_table.h"
#include "language/language_tables.h"
#include "language/text_operations.h"

namespace {

// Cuts each input into a record and a second text, then passes both with an arbitrary column and
// count to the comment, keyword, label and editing functions. Their results only feed a sink, so
// failures show as crashes, hangs or sanitizer reports. The language tables are reset once, on the
// first call, and serve all later inputs.
std::unique_ptr<char[]> exactCopy(const uint8_t* data, size_t size)
{
  // An empty text still gets a one-byte block; callers pass its length as 0.
  auto copy = std::make_unique<char[]>(size == 0 ? 1 : size);
  if (size > 0)
    std::memcpy(copy.get(), data, size);
  return copy;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (resetLanguageTables(), true);
  (void)ready;
  if (size < 4)
    return 0;
  // Header: a column, a count and a split point; the rest is the record (at most 300 bytes).
  const int column = static_cast<int>(static_cast<int8_t>(data[0]));
  // Through int8_t, bytes from 128 up turn negative (0xFF gives -1), so out-of-range arguments are
  // tried too.
  const int count = static_cast<int>(static_cast<int8_t>(data[1]));
  const size_t split = data[2];
  const int destinationSize = data[3];
  data += 4;
  size -= 4;
  if (size > 300)
    size = 300;
  // With 10 bytes, split 3 gives a record of 7 and a second text of 3; split 12 leaves all 10 to
  // the record.
  const size_t recordSize = split < size ? size - split : size;
  const size_t otherSize = size - recordSize;
  const auto recordHolder = exactCopy(data, recordSize);
  const auto otherHolder = exactCopy(data + recordSize, otherSize);
  const char* record = recordHolder.get();
  const char* other = otherHolder.get();
  const int length = static_cast<int>(recordSize);
  const int otherLength = static_cast<int>(otherSize);
  volatile int sink = 0;

  for (int language = 0; language <= 8; ++language) {
    // Set afresh for each language, so that no state carries over from the previous commentSpan
    // call.
    bool open = (count & 1) != 0;
    int first = 0;
    int last = 0;
    commentSpan(record, length, language, first, last, open);
    sink = sink + first + last + commentStart(record, length, language) +
           commentEnd(record, column, length, language);
  }
  const int rows = KeywordTable.usableRows();
  for (int i = 0; i < rows; ++i) {
    const KeywordEntry& row = KeywordTable.rows[static_cast<size_t>(i)];
    for (int at = findKeyword(row.text, row.length, record, length, 1); at != 0;
         at = findKeyword(row.text, row.length, record, length, at + row.length))
      sink = sink + at;
  }
  sink = sink + findKeyword(other, otherLength, record, length, column);
  sink = sink + findText(other, otherLength, record, length, column);

  // A copy, so that column keeps its value for the calls below.
  int start = column;
  int end = 0;
  tokenBounds(start, end, record, length, LabelSeparators, LabelSeparatorCount);
  sink = sink + start + end;
  sink = sink + static_cast<int>(isolateLabel(record, length, column)) + IsolatedLabel.length;

  // A size of 0 still allocates one byte, but the functions are told 0. All three write to this
  // same block in turn.
  auto destination = std::make_unique<char[]>(static_cast<size_t>(destinationSize == 0 ? 1 : destinationSize));
  sink = sink + expandTabs(record, length, destination.get(), destinationSize);
  sink = sink + insertText(destination.get(), destinationSize, record, length, column, other, otherLength);
  sink = sink + deleteText(destination.get(), destinationSize, record, length, column, count);
  // The backward scans start at the last character, which an empty record does not have: record +
  // length - 1 would point before the block.
  if (length > 0) {
    int words = length;
    sink = sink + lastWord(record, words) + words;
    sink = sink + spanToAny(record + length - 1, length, "+-, ", SpanBackward);
    sink = sink + countBackWhile(record + length - 1, length, ' ');
  }
  sink = sink + spanToAny(record, length, "+-, ", SpanForward) + firstNonBlank(record, length) +
         firstBlank(record, length);
  (void)sink;
  return 0;
}
