#pragma once
// Text operations on counted records (never NUL-terminated): columns count from 1 and 0 means
// none. None of them allocates or reads outside the counted texts.

// Column of the first occurrence of `c`, or 0.
int findChar(char c, const char* text, int length);

// Column of the first occurrence of the pattern that begins at or after `startColumn`, or 0.
// Case-sensitive, no word boundaries; an empty pattern is never found.
int findText(const char* pattern, int patternLength, const char* text, int textLength, int startColumn);

constexpr int SpanForward = 0;
constexpr int SpanBackward = 1;

// Forward: the number of leading characters before the first one in `separators` (a terminated
// set), or `length` when none. Backward: `text` points at the last character of the stretch; the
// number of characters going back from it before the nearest set character (0 when it is one
// itself), or `length` when none lies within the stretch.
int spanToAny(const char* text, int length, const char* separators, int direction);

// Column of the first character that is not a blank, or 0.
int firstNonBlank(const char* text, int length);

// Column of the first blank, or 0.
int firstBlank(const char* text, int length);

// The token around `startColumn`: on return startColumn is the column after the nearest separator
// at or before it and endColumn the column before the nearest separator after it. On a separator
// the token is empty: end = column - 1, start = column + 1. `separators` holds `separatorCount`
// characters.
void tokenBounds(int& startColumn, int& endColumn, const char* text, int length, const char* separators,
                 int separatorCount);

// Over the first `columnCount` characters: the length of the last blank-delimited word, with
// columnCount set to its first column; 0 (count unchanged) when they are all blanks.
int lastWord(const char* text, int& columnCount);

// How many characters, going back from `position` (included) and at most `count`, equal `c`.
int countBackWhile(const char* position, int count, char c);

// Destination = source before `column`, the insertion, then the rest of the source; the new
// length is returned and a NUL follows it when the destination has room. A column beyond the
// end of the source appends. When column - 1 exceeds the destination size the destination
// becomes empty; when the whole does not fit, only the part before the column is written.
int insertText(char* destination, int destinationSize, const char* source, int sourceLength, int column,
               const char* insertion, int insertionLength);

// Destination = source without the `count` characters from `column`; the new length is returned
// and a NUL follows it when the destination has room. Limits as insertText.
int deleteText(char* destination, int destinationSize, const char* source, int sourceLength, int column,
               int count);

// Sets `count` characters to `c`.
void fillChars(char* destination, char c, int count);

// Copies the smaller of the two counts; no terminator. Returns 0.
int copyBounded(const char* source, int sourceLength, char* destination, int destinationSize);

// Fills the destination with blanks, then copies the source with each tab moving the output to
// the next multiple of 8; stops at the destination size. Returns the output length.
int expandTabs(const char* source, int sourceLength, char* destination, int destinationSize);
