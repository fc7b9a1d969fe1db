#include "settings/record_columns.h"

#include <cstring>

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
  if (m_plain || index <= 0 || index > m_length)
    return index - 1;
  int previous = index - 1;
  while (previous > 0 && !startsCharacter(previous))
    --previous;
  return previous;
}

int expandTabsInColumns(const char* source, int sourceLength, char* destination, int destinationSize,
                        TextEncoding encoding)
{
  if (destinationSize <= 0)
    return 0;
  std::memset(destination, ' ', static_cast<size_t>(destinationSize));
  const bool plain = encoding != TextEncoding::Utf8 || isAscii(source, static_cast<size_t>(sourceLength > 0 ? sourceLength : 0));
  int out = 0;
  int column = 0;
  for (int i = 0; i < sourceLength && out < destinationSize;) {
    if (source[i] == '\t') {
      const int stop = (column / 8 + 1) * 8;
      out += stop - column;
      column = stop;
      ++i;
      continue;
    }
    const DecodedCharacter c = plain ? DecodedCharacter{} : decodeCharacter(encoding, source, sourceLength, i);
    for (int k = 0; k < c.length && out < destinationSize; ++k)
      destination[out++] = source[i + k];
    i += c.length;
    column += c.columns;
  }
  return out < destinationSize ? out : destinationSize;
}
