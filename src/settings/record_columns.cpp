/*
 * Maps between stored bytes, screen columns and tab-expanded text. RecordColumns decodes a text
 * once into two tables, one indexed by byte and one by column, and its queries read those; plain
 * text builds no tables and answers by arithmetic. The free functions below keep no tables: all
 * three run walkExpanded with their own step, so the expansion and both column conversions agree
 * on where a tab ends.
 */
#include "settings/record_columns.h"

#include <algorithm>
#include <cstring>

// The class declares m_length before m_plain, so it is set first and can be read here; keep that
// order. A length of 0 counts as plain without the text being looked at.
RecordColumns::RecordColumns(const char* text, int length, TextEncoding encoding)
    : m_length(length < 0 ? 0 : length),
      m_plain(encoding != TextEncoding::Utf8 || m_length == 0 || isAscii(text, static_cast<size_t>(m_length)))
{
  if (m_plain)
    return;
  m_columnOf.resize(static_cast<size_t>(m_length));
  m_byteOf.reserve(static_cast<size_t>(m_length) + 16);
  for (int at = 0; at < m_length;) {
    const DecodedCharacter c = decodeCharacter(encoding, text, m_length, at);
    // All bytes of a character get its column, and all its columns get its first byte. The bytes
    // C3 A9 E6 97 A5 (one narrow, one wide character) give m_columnOf 0 0 1 1 1 and m_byteOf 0 2
    // 2.
    for (int k = 0; k < c.length; ++k)
      m_columnOf[static_cast<size_t>(at + k)] = static_cast<int16_t>(m_columns);
    for (int k = 0; k < c.columns; ++k)
      m_byteOf.push_back(static_cast<int16_t>(at));
    m_columns += c.columns;
    at += c.length;
  }
}

int RecordColumns::columnOfByte(int index) const
{
  if (m_plain || index < 0)
    return index;
  if (index >= m_length)
    return m_columns + (index - m_length);
  return m_columnOf[static_cast<size_t>(index)];
}

int RecordColumns::byteOfColumn(int column) const
{
  if (m_plain || column < 0)
    return column;
  if (column >= m_columns)
    return m_length + (column - m_columns);
  return m_byteOf[static_cast<size_t>(column)];
}

bool RecordColumns::startsCharacter(int index) const
{
  if (m_plain || index <= 0 || index >= m_length)
    return true;
  // Works because a character takes at least one column, so two neighbours never share a starting
  // column.
  return m_columnOf[static_cast<size_t>(index)] != m_columnOf[static_cast<size_t>(index - 1)];
}

int RecordColumns::nextCharacter(int index) const
{
  if (m_plain || index < 0 || index >= m_length)
    return index + 1;
  int next = index + 1;
  while (next < m_length && !startsCharacter(next))
    ++next;
  return next;
}

int RecordColumns::previousCharacter(int index) const
{
  // An index equal to the length is let through, so that stepping back from the end lands on the
  // first byte of the last character.
  if (m_plain || index <= 0 || index > m_length)
    return index - 1;
  int previous = index - 1;
  while (previous > 0 && !startsCharacter(previous))
    --previous;
  return previous;
}

namespace {

// Walks `source` with its tabs expanded, each tab going on to the next multiple of 8 columns:
// tells `step` each character's stored byte offset, the expanded offset it starts at and its
// bytes (a tab's 1; then the end, with 0); stops when `step` says so.
template <typename Step>
void walkExpanded(const char* source, int sourceLength, TextEncoding encoding, Step step)
{
  const bool plain = encoding != TextEncoding::Utf8 || isAscii(source, static_cast<size_t>(sourceLength > 0 ? sourceLength : 0));
  int out = 0;
  int column = 0;
  for (int i = 0; i < sourceLength;) {
    if (source[i] == '\t') {
      if (step(i, out, 1))
        return;
      // The stop is reckoned in columns, while `out` counts bytes and grows by the blanks alone.
      // After a two-byte character one column wide, a tab takes column 1 to 8 and `out` from 2 to
      // 9.
      const int stop = (column / 8 + 1) * 8;
      out += stop - column;
      column = stop;
      ++i;
      continue;
    }
    const DecodedCharacter c = plain ? DecodedCharacter{} : decodeCharacter(encoding, source, sourceLength, i);
    if (step(i, out, c.length))
      return;
    out += c.length;
    i += c.length;
    column += c.columns;
  }
  // The end is reported as well, so the column conversions have a point to count on from.
  step(std::max(sourceLength, 0), out, 0);
}

} // namespace

int expandTabsInColumns(const char* source, int sourceLength, char* destination, int destinationSize,
                        TextEncoding encoding)
{
  if (destinationSize <= 0)
    return 0;
  std::memset(destination, ' ', static_cast<size_t>(destinationSize));
  int out = 0;
  walkExpanded(source, sourceLength, encoding, [&](int i, int at, int length) {
    out = std::min(at, destinationSize);
    if (at >= destinationSize)
      return true;
    // A tab's blanks are already there.
    if (length > 0 && source[i] != '\t') {
      const int copied = std::min(length, destinationSize - at);
      std::memcpy(destination + at, source + i, static_cast<size_t>(copied));
      out = at + copied;
    }
    return false;
  });
  return out;
}

int expandedByteColumn(const char* source, int sourceLength, int byteColumn, TextEncoding encoding)
{
  if (byteColumn <= 0)
    return byteColumn;
  // Columns past the end stop the walk at the end and are added back below. In "A<TAB>B", byte
  // column 3 gives 2 here, the walk stops at offset 8, and the result is 9.
  const int wanted = std::min(byteColumn - 1, std::max(sourceLength, 0));
  int expanded = 0;
  walkExpanded(source, sourceLength, encoding, [&](int stored, int at, int) {
    expanded = at;
    return stored >= wanted;
  });
  return expanded + (byteColumn - 1 - wanted) + 1;
}

int storedByteColumn(const char* source, int sourceLength, int expandedColumn, TextEncoding encoding)
{
  if (expandedColumn <= 0)
    return expandedColumn;
  // The last stored byte starting at or before the expanded column.
  int stored = 0;
  int storedAt = 0;
  walkExpanded(source, sourceLength, encoding, [&](int i, int at, int) {
    // In "A<TAB>B", expanded column 5 passes the tab at offset 1 and stops at B, offset 8, so the
    // tab's byte column 2 is returned.
    if (at > expandedColumn - 1)
      return true;
    stored = i;
    storedAt = at;
    return false;
  });
  // Past the end, every column is one byte more.
  if (stored >= sourceLength)
    return std::max(sourceLength, 0) + (expandedColumn - 1 - storedAt) + 1;
  return stored + 1;
}
