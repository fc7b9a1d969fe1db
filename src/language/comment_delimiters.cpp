#include "language/comment_delimiters.h"

#include <cstring>

#include "language/file_type_list.h"

namespace {

constexpr char BuiltInDelimiters[] = "* ; { /*/*C     } */*/  ";
static_assert(sizeof BuiltInDelimiters - 1 == CommentDelimitersSize);

char startChar(int language, int which)
{
  return CommentDelimiters[2 * language - 2 + which];
}

char endChar(int language, int which)
{
  return CommentDelimiters[2 * language + 10 + which];
}

// Column of the first `first` (from column `from`) that is followed by `second`, or by `also`
// when that is not NUL; 0 when none.
int pairSearch(const char* text, int length, int from, char first, char second, char also)
{
  for (int i = from - 1; i + 1 < length; ++i)
    if (text[i] == first && (text[i + 1] == second || (also != '\0' && text[i + 1] == also)))
      return i + 1;
  return 0;
}

int charSearch(const char* text, int length, int from, char c)
{
  for (int i = from - 1; i < length; ++i)
    if (text[i] == c)
      return i + 1;
  return 0;
}

// The start delimiter of a language: one character when its second one is blank.
int delimiterStart(const char* text, int length, int language, char also)
{
  const char first = startChar(language, 0);
  const char second = startChar(language, 1);
  if (second == ' ')
    return charSearch(text, length, 1, first);
  return pairSearch(text, length, 1, first, second, also);
}

// Remarks field of an S/370 assembler statement: after the label, the operation code and the
// operand field; a continuation record (first non-blank in column 16) has only an operand.
int assemblerRemark(const char* text, int length)
{
  int p = 0;
  const auto skipWord = [&] {
    while (p < length && text[p] != ' ')
      ++p;
    return p < length;
  };
  const auto skipBlanks = [&] {
    while (p < length && text[p] == ' ')
      ++p;
    return p < length;
  };
  if (length <= 0)
    return 0;
  if (text[0] != ' ' && !skipWord())
    return 0;
  if (!skipBlanks())
    return 0;
  if (p == 15) {
    if (!skipWord())
      return 0;
  } else {
    if (!skipWord() || !skipBlanks() || !skipWord())
      return 0;
  }
  if (!skipBlanks())
    return 0;
  return p + 1;
}

// Continuation rule of column 72: a remark on a continued statement goes on in the next record
// only when it follows an operand that itself goes on (ends in a comma) or stands alone.
int assemblerRemarkEnd(const char* text, int from, int length)
{
  if (length < 72)
    return length;
  if (text[71] == ' ')
    return 71;
  if (from <= 16)
    return 0;
  int column = (from - 1 < length ? from - 1 : length);
  while (column >= 16 && text[column - 1] == ' ')
    --column;
  if (column < 16)
    return length;
  return text[column - 1] == ',' ? 71 : 0;
}

// Fixed-form FORTRAN marks a comment record with "C", "c" or "*" in column 1: with the built-in
// start character all three count. A profile that gives another character is taken at its word.
bool fortranCommentMark(char first)
{
  const char start = startChar(LanguageFortran, 0);
  if (start == 'C')
    return first == 'C' || first == 'c' || first == '*';
  return first == start;
}

// The column of the end delimiter of Pascal, PL/S or C at or after `fromColumn`; 0 when none.
int delimitedEnd(const char* text, int fromColumn, int length, int language)
{
  const char first = endChar(language, 0);
  const char second = endChar(language, 1);
  if (second == ' ')
    return charSearch(text, length, fromColumn, first);
  return pairSearch(text, length, fromColumn, first, second, '\0');
}

} // namespace

constinit char CommentDelimiters[CommentDelimitersSize] = {'*', ' ', ';', ' ', '{', ' ', '/', '*',
                                                           '/', '*', 'C', ' ', ' ', ' ', ' ', ' ',
                                                           '}', ' ', '*', '/', '*', '/', ' ', ' '};

void resetCommentDelimiters()
{
  std::memcpy(CommentDelimiters, BuiltInDelimiters, CommentDelimitersSize);
}

int commentStart(const char* text, int length, int language)
{
  if (length <= 0)
    return 0;
  switch (language) {
  case LanguageA37:
    return assemblerRemark(text, length);
  case LanguageAsm:
    return charSearch(text, length, 1, startChar(language, 0));
  case LanguagePascal:
    return delimiterStart(text, length, language, '\0');
  case LanguagePls: {
    const int delimited = delimiterStart(text, length, language, '\0');
    const int bang = charSearch(text, length, 1, '!');
    if (delimited == 0 || (bang != 0 && bang < delimited))
      return bang;
    return delimited;
  }
  case LanguageC:
    // "//" opens a comment as well as the delimiter.
    return delimiterStart(text, length, language, '/');
  default:
    return 0;
  }
}

int commentEnd(const char* text, int fromColumn, int length, int language)
{
  if (fromColumn < 1)
    fromColumn = 1;
  switch (language) {
  case LanguageNone:
  case LanguageA37:
    return assemblerRemarkEnd(text, fromColumn, length);
  case LanguageAsm:
    return length;
  case LanguagePascal:
  case LanguagePls:
  case LanguageC: {
    const char first = endChar(language, 0);
    const char second = endChar(language, 1);
    if (language == LanguagePascal && second == ' ')
      return charSearch(text, length, fromColumn, first);
    if (fromColumn > length)
      return 0;
    // A "!" or "//" comment runs to the end of its record, even when it is the record's end.
    if (language == LanguagePls && text[fromColumn - 1] == '!')
      return length;
    if (fromColumn == length)
      return 0;
    if (language == LanguageC && text[fromColumn - 1] == '/' && text[fromColumn] == '/')
      return length;
    return delimitedEnd(text, fromColumn, length, language);
  }
  default:
    return 0;
  }
}

void commentSpan(const char* text, int length, int language, int& firstColumn, int& lastColumn,
                 bool& openComment)
{
  if (length <= 0) {
    firstColumn = 1;
    lastColumn = 0;
    return;
  }
  int first;
  if (language == LanguageA37 && (text[0] == '*' || (length >= 2 && text[0] == '.' && text[1] == '*')))
    first = 1;
  else
    first = commentStart(text, length, language);
  // A comment carried in from the record above is a delimited one: only its end delimiter ends
  // it, so a "//" or "!" at the start of this record is comment text, not a comment of its own.
  const bool carried = openComment && language >= LanguagePascal && language <= LanguageC;
  if (openComment) {
    first = 1;
    openComment = false;
  }
  int last = 0;
  if (first != 0) {
    last = carried ? delimitedEnd(text, first, length, language) : commentEnd(text, first, length, language);
    // The assembler rules never consult their end delimiters, whatever a profile puts there.
    if (last != 0 && language >= LanguagePascal && language <= LanguageC && endChar(language, 1) != ' ') {
      ++last;
      if (last > length)
        last = length;
    }
    if (last == 0) {
      openComment = true;
      last = length;
    }
  }
  if (language == LanguageFortran && fortranCommentMark(text[0])) {
    first = 1;
    last = length;
  }
  firstColumn = first;
  lastColumn = last;
}
