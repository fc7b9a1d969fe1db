#pragma once
// The keyword table that painting colours keywords from, and the whole-word keyword search.

#include <array>
#include <cstdint>

// One keyword row. `text` is NUL-padded; only its first `length` characters are matched, and a
// blank as the last matched character means the keyword must be followed by a blank.
struct KeywordEntry {
  int32_t language = 0;  // language number; -1 marks the end of the table
  int32_t length = 0;
  int32_t textColour = 0;
  int32_t backColour = 0;  // -3 (DEFAULT): the view's background
  uint8_t attributes = 0;  // KeywordUnderscored: draw with the underscored font
  char text[15] = {};
};

constexpr uint8_t KeywordUnderscored = 0x01;
constexpr int KeywordTableRows = 128;  // 127 usable and room for the end marker
constexpr int KeywordTextSize = 15;

struct KeywordTableRecord {
  std::array<KeywordEntry, KeywordTableRows> rows{};
  // Built in: 109, the end marker included. After a profile: the rows read, without the marker.
  int32_t count = 0;

  // Number of rows a reader walks: it stops at the count or at the end marker, whichever
  // comes first.
  int usableRows() const;
};

extern KeywordTableRecord KeywordTable;

// Puts back the 108 built-in rows and the end marker.
void resetKeywordTable();

// Column (from 1) of the first whole-word occurrence of the keyword in the text that begins at
// or after `startColumn`, or 0. Case-sensitive. A one-character keyword needs no word boundary;
// a longer one must not have a word character before it (unless at column 1) nor after it
// (unless its last character is a blank or it ends the text). Reads only the counted texts.
int findKeyword(const char* keyword, int keywordLength, const char* text, int textLength, int startColumn);
