/*
 * Checks the counted-text helpers for searching, spans, token bounds, insertion, deletion, copying
 * and tab expansion, and then the label isolated at a column. Text is passed as a pointer and a
 * count. Columns count from 1, and a search gives 0 when it finds nothing. The label tests share
 * the global IsolatedLabel, so they reset it before they isolate. Output buffers are filled with
 * '#' beforehand where a write past the expected end has to show.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "language/isolated_label.h"
#include "language/language_tables.h"
#include "language/text_operations.h"

namespace {

int len(const std::string& s)
{
  return static_cast<int>(s.size());
}

TEST(TextOperations, FindTextAndFindChar)
{
  // The result is a column of the whole text, not one relative to start: AB in XABAB from 3 is
  // found at 4. A start of 0 searches from the beginning, and an empty pattern is not found. AAB
  // in AAAB needs the search to step on by one after a partial match at column 1.
  const struct {
    const char* pattern;
    const char* text;
    int start;
    int column;
  } cases[] = {
      {"AB", "XABAB", 3, 4},  {"AB", "XABAB", 5, 0}, {"AB", "XABAB", 1, 2}, {"ABC", "AB", 1, 0},
      {"AAB", "AAAB", 1, 2},  {"B", "ABAB", 3, 4},   {"", "ABC", 1, 0},     {"X", "", 1, 0},
      {"ab", "AB", 1, 0},     {"AB", "AB", 0, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(findText(c.pattern, len(c.pattern), c.text, len(c.text), c.start), c.column)
        << c.pattern << " in " << c.text << " from " << c.start;
  // Only the counted characters are searched.
  EXPECT_EQ(findText("CD", 2, "ABCD", 3, 1), 0);
  EXPECT_EQ(findChar('C', "ABCD", 4), 3);
  EXPECT_EQ(findChar('C', "ABCD", 2), 0);
  EXPECT_EQ(findChar('A', "A", 0), 0);
}

TEST(TextOperations, SpansAndBlanks)
{
  // spanToAny counts the characters passed before one of the set is met. When none is met the
  // result is the whole count, so an empty set gives 7 here.
  const std::string text = "ABC,D E";
  EXPECT_EQ(spanToAny(text.data(), len(text), " ,", SpanForward), 3);
  EXPECT_EQ(spanToAny(text.data(), len(text), "", SpanForward), 7);
  EXPECT_EQ(spanToAny(text.data(), 2, ",", SpanForward), 2);
  // Backward from the last character of "ABC,D": one character back to the comma.
  EXPECT_EQ(spanToAny(text.data() + 4, 5, " ,", SpanBackward), 1);
  // Going backward, the pointer is at the last character and the count reaches back from it. Here
  // it points at the comma itself, so nothing is passed.
  EXPECT_EQ(spanToAny(text.data() + 3, 4, ",", SpanBackward), 0);
  EXPECT_EQ(spanToAny(text.data() + 2, 3, ",", SpanBackward), 3);
  // A NUL in the text is not taken for the set's terminator.
  EXPECT_EQ(spanToAny("AB\0C", 4, ",", SpanForward), 4);

  EXPECT_EQ(firstNonBlank("   X ", 5), 4);
  EXPECT_EQ(firstNonBlank("     ", 5), 0);
  EXPECT_EQ(firstNonBlank("X", 0), 0);
  EXPECT_EQ(firstBlank("AB C", 4), 3);
  EXPECT_EQ(firstBlank("ABC", 3), 0);

  const std::string words = "PROCEDURE X";
  int count = 10;
  // The result is the word's length, and count is changed from the number of characters looked at
  // to the word's column. Within the first 10 characters the trailing blank is skipped, giving
  // PROCEDURE: length 9, column 1. With 11 it is X: length 1, column 11.
  EXPECT_EQ(lastWord(words.data(), count), 9);
  EXPECT_EQ(count, 1);
  count = 11;
  EXPECT_EQ(lastWord(words.data(), count), 1);
  EXPECT_EQ(count, 11);
  count = 3;
  // With no word the length is 0 and count stays as it was passed.
  EXPECT_EQ(lastWord("   ", count), 0);
  EXPECT_EQ(count, 3);

  const std::string stars = "A***";
  EXPECT_EQ(countBackWhile(stars.data() + 3, 4, '*'), 3);
  // The count limits the run: three stars precede the end, but two characters may be looked at.
  EXPECT_EQ(countBackWhile(stars.data() + 3, 2, '*'), 2);
  EXPECT_EQ(countBackWhile(stars.data() + 3, 4, 'A'), 0);
}

TEST(TextOperations, TokenBounds)
{
  // On a separator the end comes out before the start: column 2 of X=BETA+1 gives start 3 and end
  // 1, the positions on either side of the '='.
  const struct {
    const char* text;
    int column;
    int start;
    int end;
  } cases[] = {
      {"X=BETA+1", 3, 3, 6}, {"X=BETA+1", 6, 3, 6}, {"X=BETA+1", 2, 3, 1}, {"X=BETA+1", 1, 1, 1},
      {"X=BETA+1", 8, 8, 8}, {"LABEL", 3, 1, 5},    {"A(B)", 3, 3, 3},
  };
  for (const auto& c : cases) {
    // start goes in as the column and comes back as the token's first column; end is output, so -1
    // shows if it is left unset.
    int start = c.column;
    int end = -1;
    tokenBounds(start, end, c.text, len(c.text), LabelSeparators, LabelSeparatorCount);
    EXPECT_EQ(start, c.start) << c.text << " at " << c.column;
    EXPECT_EQ(end, c.end) << c.text << " at " << c.column;
  }
  // Tab is no separator.
  int start = 2;
  int end = 0;
  tokenBounds(start, end, "A\tB C", 5, LabelSeparators, LabelSeparatorCount);
  EXPECT_EQ(start, 1);
  EXPECT_EQ(end, 3);
}

TEST(TextOperations, InsertAndDelete)
{
  // AXYBC needs 5 characters, so a size of 5 takes it whole, while a size of 4 keeps just the A
  // before the column.
  const struct {
    const char* source;
    int column;
    const char* insertion;
    int size;
    const char* result;
  } inserts[] = {
      {"ABC", 2, "XY", 16, "AXYBC"}, {"ABC", 1, "XY", 16, "XYABC"}, {"ABC", 4, "XY", 16, "ABCXY"},
      {"ABC", 9, "XY", 16, "ABCXY"},  // beyond the end: appended
      {"ABC", 2, "XY", 5, "AXYBC"},   // exactly fills the destination
      {"ABC", 2, "XY", 4, "A"},       // does not fit: only the part before the column
      {"ABC", 7, "XY", 4, ""},        // the column is beyond the destination
      {"", 1, "XY", 4, "XY"},
  };
  for (const auto& c : inserts) {
    // The buffer is larger than each size in the table, so out[n] can be read even when the result
    // fills its destination.
    char out[32];
    std::memset(out, '#', sizeof out);
    const int n = insertText(out, c.size, c.source, len(c.source), c.column, c.insertion, len(c.insertion));
    EXPECT_EQ(std::string(out, n), c.result) << c.source << " + " << c.insertion << " at " << c.column;
    EXPECT_EQ(out[n], n < c.size ? '\0' : '#');  // terminated when there is room, never beyond
  }

  // A count past the end deletes to the end, and a column just past the text deletes nothing. ABCD
  // without its third character needs 3 places; with a size of 2 the AB before the column is kept.
  const struct {
    const char* source;
    int column;
    int count;
    int size;
    const char* result;
  } deletes[] = {
      {"ABCD", 2, 2, 16, "AD"},  {"ABCD", 1, 4, 16, ""},    {"ABCD", 3, 9, 16, "AB"},
      {"ABCD", 5, 1, 16, "ABCD"}, {"ABCD", 2, 0, 16, "ABCD"}, {"ABCD", 2, 1, 3, "ACD"},
      {"ABCD", 3, 1, 2, "AB"},   {"ABCD", 7, 1, 4, ""},
  };
  for (const auto& c : deletes) {
    char out[32];
    std::memset(out, '#', sizeof out);
    const int n = deleteText(out, c.size, c.source, len(c.source), c.column, c.count);
    EXPECT_EQ(std::string(out, n), c.result) << c.source << " - " << c.count << " at " << c.column;
    EXPECT_EQ(out[n], n < c.size ? '\0' : '#');
  }

  // Both work in place, on the record's own buffer.
  char record[16] = "ABC";
  // Source and destination are the same buffer, so BC has to move right before XY is written over
  // it.
  int n = insertText(record, 16, record, 3, 2, "XY", 2);
  EXPECT_EQ(std::string(record, n), "AXYBC");
  n = deleteText(record, 16, record, n, 2, 2);
  EXPECT_EQ(std::string(record, n), "ABC");
}

TEST(TextOperations, FillCopyAndExpandTabs)
{
  char out[16];
  std::memset(out, '#', sizeof out);
  fillChars(out, '-', 3);
  fillChars(out, 'x', 0);
  EXPECT_EQ(std::string(out, 4), "---#");
  // Four characters are copied and no terminator follows: the fifth is still '#'.
  EXPECT_EQ(copyBounded("ABCDEF", 6, out, 4), 0);
  EXPECT_EQ(std::string(out, 5), "ABCD#");

  // Tab stops are 8 columns apart. A tab after one character adds 7 blanks, and one after eight
  // characters adds a full 8.
  const struct {
    std::string source;
    int size;
    std::string result;
  } cases[] = {
      {"A\tB", 80, "A       B"},
      {"\tB", 80, "        B"},
      {"1234567\tB", 80, "1234567 B"},
      {"12345678\tB", 80, std::string("12345678") + std::string(8, ' ') + "B"},
      {"ABCDEF", 4, "ABCD"},
      {"AB\t", 4, "AB  "},  // the tab runs past the destination
      {"", 8, ""},
  };
  for (const auto& c : cases) {
    char dest[80];
    const int n = expandTabs(c.source.data(), len(c.source), dest, c.size);
    EXPECT_EQ(std::string(dest, n), c.result) << c.source;
    // The rest of the destination is blank-filled up to its size, with no terminator.
    EXPECT_EQ(std::string(dest + n, c.size - n), std::string(c.size - n, ' ')) << c.source;
  }
}

TEST(IsolatedLabel, IsolationAtAColumn)
{
  // One character more than the 32 a usable label may have.
  const std::string word33(33, 'W');
  const struct {
    std::string text;
    int column;
    std::string label;
    int length;
  } cases[] = {
      {"X=BETA+1", 3, "BETA", 4},
      {"         MVC   FIELD,=F'1'", 17, "FIELD", 5},
      {"if (x) { y; }", 8, "{", 1},             // a brace isolates itself
      {"X=BETA+1", 2, "=", -1},                 // a separator: no usable label
      {word33 + " X", 5, "W", 33},              // too long: no usable label
      {std::string(32, 'L'), 32, std::string(32, 'L'), 32},
      {"a\tb", 2, "a\tb", 3},
  };
  for (const auto& c : cases) {
    resetIsolatedLabel();
    EXPECT_TRUE(isolateLabel(c.text.data(), len(c.text), c.column)) << c.text;
    EXPECT_EQ(IsolatedLabel.length, c.length) << c.text;
    // An unusable length, -1 or 33 here, is not used to read the text; the first character alone
    // is compared.
    const int shown = IsolatedLabel.usable() ? IsolatedLabel.length : 1;
    EXPECT_EQ(std::string(IsolatedLabel.text, shown), c.label) << c.text;
    EXPECT_EQ(IsolatedLabel.usable(), c.length >= 1 && c.length <= 32) << c.text;
  }
}

TEST(IsolatedLabel, AClickOutsideTheTextKeepsTheLabel)
{
  resetIsolatedLabel();
  ASSERT_TRUE(isolateLabel("ALPHA", 5, 2));
  EXPECT_FALSE(isolateLabel("ALPHA", 5, 6));
  EXPECT_FALSE(isolateLabel("ALPHA", 5, 0));
  EXPECT_FALSE(isolateLabel("", 0, 1));
  EXPECT_EQ(std::string(IsolatedLabel.text, IsolatedLabel.length), "ALPHA");
  // Resetting the language tables also empties the isolated label and leaves the separators at the
  // string below.
  resetLanguageTables();
  EXPECT_EQ(IsolatedLabel.length, 0);
  EXPECT_STREQ(LabelSeparators, "+-*/'\"?()[] .,;:=><!{}");
}

} // namespace
