/*
 * Holds the keywords of each language with their colours, and finds a keyword in a text as a whole
 * word. The built-in rows are kept in a compact list that makeBuiltInTable expands into
 * KeywordTable, once at compile time and again on each reset. A language profile can replace the
 * whole table, so readers should take the number of rows from usableRows and not from the built-in
 * count. The text and length of a row are what findKeyword expects as its keyword.
 */
#include "language/keyword_table.h"

#include <cstddef>
#include <cstring>

#include "language/character_tables.h"

namespace {

// Colour indexes as the colour names give them.
enum : int32_t {
  // The profile reader writes -1, -3 and 14 as its own constants for black, default and brown, so
  // these values must stay in step with it.
  Blue = 1, DarkCyan = 13, Black = -1, DarkBlue = 9, DarkPink = 11, DarkGray = 8, DarkRed = 10,
  DarkGreen = 12, Brown = 14, Cyan = 5, Red = 2, Green = 4, Pink = 3, PaleGray = 15, Yellow = 6,
  Default = -3,
};

struct BuiltInKeyword {
  int32_t language;
  const char* text;
  int32_t textColour;
  int32_t backColour;
  bool underscored;
};

constexpr bool U = true;
constexpr bool N = false;

// A trailing blank belongs to the keyword and counts in its length: "int " has length 4 and
// matches in "int x" but not in "int*p". The search is case-sensitive, which is why the x86 rows
// give both upper-case and lower-case spellings.
constexpr BuiltInKeyword BuiltInKeywords[] = {
    // S/370 assembler
    {1, "DFHSTACK", Cyan, DarkBlue, U}, {1, "USING", DarkRed, Default, U}, {1, "DROP", DarkRed, Default, U},
    {1, "SPACE", PaleGray, Default, N}, {1, "(", Black, Default, N}, {1, ")", Black, Default, N},
    // x86 assembler
    {2, "PROC", Green, DarkGray, N}, {2, "ENTER ", Pink, Default, N}, {2, "LEAVE", Pink, Default, N},
    {2, "RET", Brown, Default, N}, {2, "SEGMENT ", DarkGreen, Default, N}, {2, "CALL ", Pink, Default, N},
    {2, "STRUC", DarkGreen, Default, N}, {2, "PUBLIC", DarkGreen, Default, N},
    {2, "ENDP", Green, DarkGray, N}, {2, "proc", Cyan, DarkBlue, N}, {2, "enter ", Pink, Default, N},
    {2, "ret", Brown, Default, N}, {2, "leave", Pink, Default, N}, {2, "segment ", Cyan, DarkBlue, N},
    {2, "call ", Pink, Default, N}, {2, "[", Black, Default, N}, {2, "]", Black, Default, N},
    // Pascal
    {3, "BEGIN", DarkGreen, Default, U}, {3, "WHILE", Cyan, DarkBlue, N}, {3, "UNTIL", Cyan, DarkBlue, N},
    {3, "IF", DarkPink, Default, N}, {3, "THEN", DarkPink, Default, N}, {3, "ELSE", DarkPink, Default, N},
    {3, "DO", DarkGreen, Default, N}, {3, "FOR", Cyan, DarkBlue, N}, {3, "DECLARE", Black, Default, N},
    {3, "PROCEDURE", Cyan, DarkBlue, N}, {3, "FUNCTION", Cyan, DarkBlue, N}, {3, "CASE", Cyan, DarkBlue, N},
    {3, "GOTO ", Red, Yellow, N}, {3, "END", DarkGreen, Default, U}, {3, "AND", Black, Default, U},
    {3, "OR", Black, Default, U}, {3, "VAR ", DarkGreen, Default, N}, {3, "TYPE ", DarkGreen, Default, N},
    {3, "(", Black, Default, N}, {3, ")", Black, Default, N},
    // PL/S and PL/X
    {4, "DCL", Green, DarkGray, N}, {4, "END", DarkGreen, Default, U}, {4, "BEGIN", DarkGreen, Default, U},
    {4, "SELECT", Cyan, DarkBlue, N}, {4, "WHEN", DarkRed, Default, N}, {4, "OTHERWISE", DarkRed, Default, N},
    {4, "IF", DarkPink, Default, U}, {4, "ELSE", DarkPink, Default, U}, {4, "THEN", DarkPink, Default, U},
    {4, "DO", DarkGreen, Default, U}, {4, "WHILE", Cyan, DarkBlue, N}, {4, "RETURN", Brown, Default, N},
    {4, "CALL ", Pink, Default, N}, {4, "UNTIL", Cyan, DarkBlue, N}, {4, "PROC", Cyan, DarkBlue, N},
    {4, "LEAVE", Brown, Default, U}, {4, "GOTO", Red, Yellow, U}, {4, "GO TO", Red, Yellow, U},
    {4, "RFY", DarkRed, Default, N}, {4, "DECLARE", Green, DarkGray, N}, {4, "GENERATE", DarkGreen, Default, N},
    {4, "@ENDGEN", DarkGreen, Default, N}, {4, "PROCEDURE", Cyan, DarkBlue, N},
    {4, "RESPECIFY", DarkRed, Default, N}, {4, "(", Black, Default, N}, {4, ")", Black, Default, N},
    // C and C++
    {5, "else", DarkPink, Default, U}, {5, "if", DarkPink, Default, U}, {5, "while", Cyan, DarkBlue, N},
    {5, "for", Cyan, DarkBlue, N}, {5, "do", Cyan, DarkBlue, N}, {5, "switch", Cyan, DarkBlue, N},
    {5, "case", DarkPink, Default, N}, {5, "goto ", Red, Yellow, U}, {5, "break", Brown, Default, U},
    {5, "continue", Brown, Default, U}, {5, "return", Brown, Default, U}, {5, "int ", DarkGreen, Default, N},
    {5, "char ", DarkGreen, Default, N}, {5, "const", DarkGreen, Default, N}, {5, "default", DarkPink, Default, N},
    {5, "extern ", DarkGreen, Default, N}, {5, "long ", DarkGreen, Default, N}, {5, "short ", DarkGreen, Default, N},
    {5, "static ", DarkGreen, Default, N}, {5, "typedef ", DarkGreen, Default, N}, {5, "void ", DarkGreen, Default, N},
    {5, "#define ", Black, Default, N}, {5, "#pragma ", Black, Default, N}, {5, "#include ", Black, Default, N},
    {5, "struct ", DarkGreen, Default, U}, {5, "union ", DarkGreen, Default, U}, {5, "{", DarkGreen, Default, N},
    {5, "}", DarkGreen, Default, N}, {5, "(", Black, Default, N}, {5, ")", Black, Default, N},
    // FORTRAN
    {6, "SUBROUTINE", Pink, Default, N}, {6, "FUNCTION", Pink, Default, N}, {6, "RETURN", Brown, Default, N},
    {6, "GO TO", Red, Yellow, N}, {6, "CALL", Pink, Default, N}, {6, "STOP", Red, Default, N},
    {6, "END", Black, Default, N}, {6, "DO ", DarkGreen, Default, N}, {6, "CONTINUE", DarkGreen, Default, N},
};
constexpr int BuiltInKeywordCount = sizeof BuiltInKeywords / sizeof BuiltInKeywords[0];
// Adding or removing a row means changing this number. The total may not pass 127, because the end
// marker needs a row of its own in the 128.
static_assert(BuiltInKeywordCount == 108);

constexpr KeywordTableRecord makeBuiltInTable()
{
  KeywordTableRecord table{};
  for (int i = 0; i < BuiltInKeywordCount; ++i) {
    const BuiltInKeyword& k = BuiltInKeywords[i];
    KeywordEntry& row = table.rows[static_cast<size_t>(i)];
    row.language = k.language;
    row.textColour = k.textColour;
    row.backColour = k.backColour;
    row.attributes = k.underscored ? KeywordUnderscored : 0;
    int32_t n = 0;
    // A text of 15 characters would fill the field and leave no NUL, so readers must rely on the
    // length.
    for (const char* p = k.text; *p != '\0' && n < KeywordTextSize; ++p)
      row.text[n++] = *p;
    row.length = n;
  }
  // The language -1 stops usableRows; the length -1 makes findKeyword return 0 should a reader try
  // this row anyway.
  KeywordEntry& marker = table.rows[BuiltInKeywordCount];
  marker.language = -1;
  marker.length = -1;
  marker.textColour = Brown;
  marker.backColour = Default;
  marker.text[0] = ' ';
  table.count = BuiltInKeywordCount + 1;
  return table;
}

} // namespace

// Being initialised at compile time, the table is already filled when dynamic initialisers in
// other source files run.
constinit KeywordTableRecord KeywordTable = makeBuiltInTable();

int KeywordTableRecord::usableRows() const
{
  // The count is clamped before it bounds the walk, so a negative or oversized one cannot lead
  // outside the array. Built in, the count is 109 and the marker at index 108 gives 108; a profile
  // with 5 rows stores 5 and the limit itself gives 5.
  const int limit = count < 0 ? 0 : (count > KeywordTableRows ? KeywordTableRows : count);
  for (int i = 0; i < limit; ++i)
    if (rows[static_cast<size_t>(i)].language == -1)
      return i;
  return limit;
}

void resetKeywordTable()
{
  KeywordTable = makeBuiltInTable();
}

// Jumps from one occurrence of the first character to the next with memchr, then compares the
// rest, and checks the word boundaries only after a full match. To find further occurrences, a
// caller passes a start column beyond the one returned.
int findKeyword(const char* keyword, int keywordLength, const char* text, int textLength, int startColumn)
{
  // An empty keyword would be "found" at every column and never let a caller move on.
  if (keywordLength <= 0 || textLength <= 0)
    return 0;
  // A smaller start would make the memchr below begin before the text.
  if (startColumn < 1)
    startColumn = 1;
  // The last column where the whole keyword still fits: 10 characters of text and a keyword of 4
  // give 7. A keyword longer than the text gives 0 or less, and the loop never runs. This bound
  // also keeps the comparisons of at[i] inside the text.
  const int lastCandidate = textLength - keywordLength + 1;
  const char first = keyword[0];
  for (int column = startColumn; column <= lastCandidate; ++column) {
    const void* hit = std::memchr(text + (column - 1), first, static_cast<size_t>(lastCandidate - column + 1));
    if (hit == nullptr)
      return 0;
    const char* at = static_cast<const char*>(hit);
    // Moves the loop to the hit, so that each continue below resumes one column after it.
    column = static_cast<int>(at - text) + 1;
    // Returns before the boundary tests, so "(" is found at column 2 of "f(x)".
    if (keywordLength == 1)
      return column;
    if (at[1] != keyword[1])
      continue;
    int i = 2;
    while (i < keywordLength && at[i] == keyword[i])
      ++i;
    if (i < keywordLength)
      continue;
    // Column 1 has nothing before it, so at[-1] may be read only from column 2 on. Searching "if"
    // in "endif" hits column 4, and the "d" before it rejects the match.
    if (column > 1 && isWordChar(at[-1]))
      continue;
    const int endColumn = column + keywordLength - 1;
    // A keyword ending in a blank has already matched its own boundary. Otherwise the next
    // character is read only if there is one: "do" as the entire text has endColumn 2 and length
    // 2, so it is accepted.
    if (keyword[keywordLength - 1] != ' ' && endColumn < textLength && isWordChar(at[keywordLength]))
      continue;
    return column;
  }
  return 0;
}
