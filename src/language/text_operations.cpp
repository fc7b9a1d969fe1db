/*
 * Searches, scans and rewrites counted byte buffers, giving positions as columns from 1 so that 0
 * can stand for not found. The functions share no state and can be called in any order. Insertion
 * and deletion take the same path: editHead works out how many source bytes come before the
 * column, memmove shifts the surviving pieces, and terminate adds a NUL where there is room. A
 * result that is too long falls back to keepHead.
 */
#include "language/text_operations.h"

#include <cstring>

namespace {

bool inSet(char c, const char* separators)
{
  // The terminating NUL is not a member of the set, whatever strchr would say.
  for (const char* s = separators; *s != '\0'; ++s)
    if (*s == c)
      return true;
  return false;
}

void terminate(char* destination, int destinationSize, int length)
{
  // A text that fills the destination exactly gets no NUL, so callers must go by the returned
  // length.
  if (length < destinationSize)
    destination[length] = '\0';
}

} // namespace

int findChar(char c, const char* text, int length)
{
  if (length <= 0)
    return 0;
  const void* found = std::memchr(text, c, static_cast<size_t>(length));
  return found == nullptr ? 0 : static_cast<int>(static_cast<const char*>(found) - text) + 1;
}

int findText(const char* pattern, int patternLength, const char* text, int textLength, int startColumn)
{
  if (patternLength <= 0 || textLength <= 0)
    return 0;
  if (startColumn < 1)
    startColumn = 1;
  int column = startColumn;
  // The last column where the whole pattern still fits. Bounding the search by it keeps the memcmp
  // below inside the text.
  const int lastCandidate = textLength - patternLength + 1;
  while (column <= lastCandidate) {
    const void* hit = std::memchr(text + (column - 1), pattern[0], static_cast<size_t>(lastCandidate - column + 1));
    if (hit == nullptr)
      return 0;
    column = static_cast<int>(static_cast<const char*>(hit) - text) + 1;
    // With columns from 1, text + column is already the character after the hit.
    if (patternLength == 1 || std::memcmp(text + column, pattern + 1, static_cast<size_t>(patternLength - 1)) == 0)
      return column;
    // Goes on one column after a failed hit, so overlapping starts are tried: "aab" in "aaab"
    // fails at column 1 and is found at 2.
    ++column;
  }
  return 0;
}

int spanToAny(const char* text, int length, const char* separators, int direction)
{
  if (length <= 0)
    return 0;
  // Going back, `text` must have length - 1 readable characters before it. With the stretch
  // "x=ab", `text` on the b and "=" as the set, the result is 2.
  if (direction == SpanBackward) {
    for (int k = 0; k < length; ++k)
      if (inSet(*(text - k), separators))
        return k;
    return length;
  }
  for (int k = 0; k < length; ++k)
    if (inSet(text[k], separators))
      return k;
  return length;
}

int firstNonBlank(const char* text, int length)
{
  for (int i = 0; i < length; ++i)
    if (text[i] != ' ')
      return i + 1;
  return 0;
}

int firstBlank(const char* text, int length)
{
  return findChar(' ', text, length);
}

void tokenBounds(int& startColumn, int& endColumn, const char* text, int length, const char* separators,
                 int separatorCount)
{
  const int p = startColumn;
  if (p < 1 || p > length) {
    // No character there: an empty token, as on a separator.
    endColumn = p - 1;
    startColumn = p + 1;
    return;
  }
  // A lookup table, so that the cost per character doesn't grow with the set. The index goes
  // through unsigned char because a byte above 0x7F is negative where char is signed.
  bool separator[256] = {};
  for (int i = 0; i < separatorCount; ++i)
    separator[static_cast<unsigned char>(separators[i])] = true;
  int end = p;
  while (end <= length && !separator[static_cast<unsigned char>(text[end - 1])])
    ++end;
  int start = p;
  while (start >= 1 && !separator[static_cast<unsigned char>(text[start - 1])])
    --start;
  // Both scans stop on a separator or just outside the text, hence the step back inwards. In
  // "foo(bar)" with "()" column 6 gives 5 to 7; column 4, the bracket itself, gives start 5 and
  // end 3.
  endColumn = end - 1;
  startColumn = start + 1;
}

int lastWord(const char* text, int& columnCount)
{
  int last = columnCount;
  while (last >= 1 && text[last - 1] == ' ')
    --last;
  if (last < 1)
    return 0;
  int first = last;
  while (first > 1 && text[first - 2] != ' ')
    --first;
  // For "run  abc  " and a count of 10 this sets 6 and returns 3. Passing the new count less one
  // finds the word before.
  columnCount = first;
  return last - first + 1;
}

int countBackWhile(const char* position, int count, char c)
{
  int n = 0;
  while (n < count && *(position - n) == c)
    ++n;
  return n;
}

namespace {

// The common start of an insertion or deletion at `column` (from 1): the number of source bytes
// before the column, or -1 when the column lies beyond the destination (which is then emptied).
// A column past the source's end stands for its end: nothing lies there to copy.
int editHead(char* destination, int destinationSize, int& sourceLength, int column)
{
  // There is no room even for a NUL, so nothing may be written.
  if (destinationSize <= 0)
    return -1;
  sourceLength = sourceLength < 0 ? 0 : sourceLength;
  column = column < 1 ? 1 : column;
  if (column - 1 > destinationSize) {
    destination[0] = '\0';
    return -1;
  }
  // The result never exceeds destinationSize, which keepHead relies on when it copies without a
  // check.
  return column - 1 > sourceLength ? sourceLength : column - 1;
}

// A result that would not fit keeps only the bytes before the column.
int keepHead(char* destination, int destinationSize, const char* source, int head)
{
  std::memmove(destination, source, static_cast<size_t>(head));
  terminate(destination, destinationSize, head);
  return head;
}

} // namespace

int insertText(char* destination, int destinationSize, const char* source, int sourceLength, int column,
               const char* insertion, int insertionLength)
{
  const int head = editHead(destination, destinationSize, sourceLength, column);
  if (head < 0)
    return 0;
  insertionLength = insertionLength < 0 ? 0 : insertionLength;
  // Inserting "XY" at column 3 of "abcd" gives head 2 and tail 2: "cd" moves to offset 4 and the
  // result is "abXYcd". The insertion must not lie in the destination, whose bytes move before it
  // is read.
  const int tail = sourceLength - head;
  if (sourceLength + insertionLength > destinationSize)
    return keepHead(destination, destinationSize, source, head);
  // The tail first, so that the destination may be the source itself.
  std::memmove(destination + head + insertionLength, source + head, static_cast<size_t>(tail));
  std::memmove(destination, source, static_cast<size_t>(head));
  std::memmove(destination + head, insertion, static_cast<size_t>(insertionLength));
  const int length = sourceLength + insertionLength;
  terminate(destination, destinationSize, length);
  return length;
}

int deleteText(char* destination, int destinationSize, const char* source, int sourceLength, int column,
               int count)
{
  const int head = editHead(destination, destinationSize, sourceLength, column);
  if (head < 0)
    return 0;
  count = count < 0 ? 0 : count;
  // A count that runs past the end removes just what is there. Taking 3 from column 2 of "abcdef"
  // leaves "aef".
  const int removed = count < sourceLength - head ? count : sourceLength - head;
  const int length = sourceLength - removed;
  if (length > destinationSize)
    return keepHead(destination, destinationSize, source, head);
  // The head goes first here, unlike in insertText: the rest moves left, so an edit in place
  // overwrites nothing still to be read.
  std::memmove(destination, source, static_cast<size_t>(head));
  std::memmove(destination + head, source + head + removed, static_cast<size_t>(length - head));
  terminate(destination, destinationSize, length);
  return length;
}

void fillChars(char* destination, char c, int count)
{
  if (count > 0)
    std::memset(destination, c, static_cast<size_t>(count));
}

int copyBounded(const char* source, int sourceLength, char* destination, int destinationSize)
{
  const int count = sourceLength < destinationSize ? sourceLength : destinationSize;
  if (count > 0)
    std::memmove(destination, source, static_cast<size_t>(count));
  return 0;
}

int expandTabs(const char* source, int sourceLength, char* destination, int destinationSize)
{
  if (destinationSize <= 0)
    return 0;
  // The blanks that tabs skip over are laid down beforehand, so the source must not overlap the
  // destination.
  std::memset(destination, ' ', static_cast<size_t>(destinationSize));
  int out = 0;
  for (int i = 0; i < sourceLength && out < destinationSize; ++i) {
    // "a" followed by a tab and "b" puts the b at offset 8 and returns 9. A tab already on a
    // multiple of 8 moves a full 8.
    if (source[i] == '\t')
      out = (out / 8 + 1) * 8;
    else
      destination[out++] = source[i];
  }
  // A last tab may have carried `out` past the end.
  return out < destinationSize ? out : destinationSize;
}
