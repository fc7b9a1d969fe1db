#pragma once
// Where the characters of one record's text stand on the screen: display columns and byte
// offsets, one to the other. Everything that counts columns (painting, the caret, hit testing,
// the title-bar position, tab stops) counts characters; everything that changes or searches a
// record works on its bytes, and turns a column into a byte offset here, at its edge. Text of
// one byte a column (plain ASCII, or any text in a one-byte encoding) takes the fast path and
// costs nothing past a scan of its bytes.

#include <cstdint>
#include <vector>

#include "settings/text_encoding.h"

class RecordColumns {
public:
  RecordColumns(const char* text, int length, TextEncoding encoding);

  // Whether every byte is a column of its own.
  bool plain() const { return m_plain; }
  // Columns the whole text takes.
  int columns() const { return m_plain ? m_length : m_columns; }
  int length() const { return m_length; }

  // The column (from 0) at which the character holding byte `index` starts; past the end of the
  // text every byte is one column more.
  int columnOfByte(int index) const;
  // The byte (from 0) at which the character covering column `column` (from 0) starts, so the
  // right half of a wide character gives the character; past the end every column is one byte.
  int byteOfColumn(int column) const;
  // The first byte of the character after / before the one holding byte `index`; past the end
  // and at 0, one byte.
  int nextCharacter(int index) const;
  int previousCharacter(int index) const;
  // Whether byte `index` begins a character (every byte past the end does).
  bool startsCharacter(int index) const;

  // The same for columns counted from 1, with 0 before the first character, as the view's cursor
  // and select area count them.
  int displayColumn(int byteColumn) const { return byteColumn <= 0 ? byteColumn : columnOfByte(byteColumn - 1) + 1; }
  int byteColumn(int displayColumn) const { return displayColumn <= 0 ? displayColumn : byteOfColumn(displayColumn - 1) + 1; }

private:
  int m_length;
  bool m_plain;
  int m_columns = 0;
  std::vector<int16_t> m_columnOf;  // for each byte, the column its character starts at
  std::vector<int16_t> m_byteOf;    // for each column, the first byte of the character on it
};

// Expands the tabs of `source` into `destination` (filled with blanks, `destinationSize` bytes):
// each tab goes on to the next multiple of 8 columns, columns counted as the encoding shows the
// characters. Returns the bytes written, at most `destinationSize`.
int expandTabsInColumns(const char* source, int sourceLength, char* destination, int destinationSize,
                        TextEncoding encoding);

// Where byte column `byteColumn` (from 1) of `source` as stored stands once its tabs are expanded
// as expandTabsInColumns expands them: the byte column (from 1) in the expanded text. Columns
// past the end go on one a byte.
int expandedByteColumn(const char* source, int sourceLength, int byteColumn, TextEncoding encoding);
// The reverse: the stored byte column of byte column `expandedColumn` of the expanded text; a
// column among a tab's blanks gives the tab's own.
int storedByteColumn(const char* source, int sourceLength, int expandedColumn, TextEncoding encoding);
