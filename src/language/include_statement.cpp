#include "language/include_statement.h"

#include <cstring>

#include "language/file_type_list.h"

namespace {

// A tab is a blank to the include rules: sources laid out with tabs name their files the same way.
bool isBlank(char c)
{
  return c == ' ' || c == '\t';
}

int skipBlanks(const char* text, int length, int p)
{
  while (p < length && isBlank(text[p]))
    ++p;
  return p;
}

bool startsWith(const char* text, int length, int p, const char* word)
{
  const int n = static_cast<int>(std::strlen(word));
  // The length test must come first: the record is counted, so memcmp may not look beyond it.
  return p + n <= length && std::memcmp(text + p, word, static_cast<size_t>(n)) == 0;
}

// `word` is in capitals; the text may have it in any case.
bool startsWithAnyCase(const char* text, int length, int p, const char* word)
{
  const int n = static_cast<int>(std::strlen(word));
  if (p + n > length)
    return false;
  for (int i = 0; i < n; ++i) {
    const char c = text[p + i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != word[i])
      return false;
  }
  return true;
}

// After the keyword that ends before `p`: blanks, at least one, then a non-blank. The column of
// the last blank, or 0.
int blankThenName(const char* text, int length, int p)
{
  if (p >= length || !isBlank(text[p]))
    return 0;
  const int name = skipBlanks(text, length, p);
  return name < length ? name : 0;
}

int assemblerInclude(const char* text, int length)
{
  const int p = skipBlanks(text, length, 0);
  if (!startsWith(text, length, p, "include") && !startsWith(text, length, p, "INCLUDE"))
    return 0;
  return blankThenName(text, length, p + 7);
}

// "{$I name}" and "{$INCLUDE name}" of Turbo and Free Pascal, in any case, the name quoted or not.
// "{$I+}", "{$I-}" and "{$IFDEF X}" are switches and conditions: the keyword must be followed by a
// blank. The column of the quote that opens a quoted name, else of the blank before the name.
int directiveInclude(const char* text, int length, int p)
{
  int after = 0;
  if (startsWithAnyCase(text, length, p, "$INCLUDE"))
    after = p + 8;
  else if (startsWithAnyCase(text, length, p, "$I"))
    after = p + 2;
  else
    return 0;
  const int blank = blankThenName(text, length, after);
  if (blank == 0 || text[blank] == '}')
    return 0;
  return text[blank] == '\'' || text[blank] == '"' ? blank + 1 : blank;
}

int pascalInclude(const char* text, int length)
{
  int p = skipBlanks(text, length, 0);
  if (p >= length || text[p] != '{')
    return 0;
  p = skipBlanks(text, length, p + 1);
  if (!startsWith(text, length, p, "$INCLUDE"))
    return directiveInclude(text, length, p);
  const int keyword = p;
  p = skipBlanks(text, length, p + 8);
  if (p >= length || text[p] != ':')
    return directiveInclude(text, length, keyword);
  p = skipBlanks(text, length, p + 1);
  return p < length ? p + 1 : 0;
}

int plsInclude(const char* text, int length)
{
  const int p = skipBlanks(text, length, 0);
  if (!startsWithAnyCase(text, length, p, "%INCLUDE"))
    return 0;
  return blankThenName(text, length, p + 8);
}

// "#include", blanks allowed after the '#' as the preprocessor allows them.
int cInclude(const char* text, int length)
{
  int p = skipBlanks(text, length, 0);
  if (p >= length || text[p] != '#')
    return 0;
  p = skipBlanks(text, length, p + 1);
  if (!startsWith(text, length, p, "include"))
    return 0;
  p = skipBlanks(text, length, p + 7);
  if (p >= length || (text[p] != '"' && text[p] != '<'))
    return 0;
  return p + 1;
}

// Whether `c` ends the name that the opening character `opener` began.
bool closesName(char c, char opener, int language)
{
  switch (language) {
  case LanguageAsm: return isBlank(c);
  case LanguagePls: return isBlank(c) || c == ';';
  case LanguageC: return c == (opener == '<' ? '>' : '"');
  default: return isBlank(opener) ? isBlank(c) || c == '}' : c == opener;
  }
}

} // namespace

int includeStatement(const char* text, int length, int language)
{
  if (text == nullptr || length <= 0)
    return 0;
  switch (language) {
  case LanguageAsm: return assemblerInclude(text, length);
  case LanguagePascal: return pascalInclude(text, length);
  case LanguagePls: return plsInclude(text, length);
  case LanguageC: return cInclude(text, length);
  default: return 0;
  }
}

std::string includeName(int column, const char* text, int length, int language)
{
  if (column < 1 || column >= length)
    return {};
  const char opener = text[column - 1];
  int end = column;
  while (end < length && !closesName(text[end], opener, language))
    ++end;
  std::string name(text + column, static_cast<size_t>(end - column));
  if (name.empty())
    return name;
  if (language == LanguagePls)
    name += languageExtension(language);
  return name;
}

// Walks the list comma by comma, counting elements. In "A,(B,C),D," A is 1, B and C share 2, and D
// is 3; asking for 2 gives ".B".
std::string languageExtension(int language)
{
  // Elements end with a comma; a group "(A,B)" is one element whose members share its number.
  int number = 0;
  bool inGroup = false;
  int pos = 0;
  while (pos < FileTypeListSize && FileTypeList[pos] != '\0') {
    const void* found = std::memchr(FileTypeList + pos, ',', static_cast<size_t>(FileTypeListSize - pos));
    if (found == nullptr)
      return {};
    const int comma = static_cast<int>(static_cast<const char*>(found) - FileTypeList);
    // Taken before the parenthesis below changes inGroup, so the member that opens a group still
    // counts as a new element.
    const bool firstMember = !inGroup;
    if (firstMember)
      ++number;
    int start = pos;
    if (FileTypeList[start] == '(' && start < comma) {
      inGroup = true;
      ++start;
    }
    int end = comma;
    if (inGroup) {
      const void* close = std::memchr(FileTypeList + start, ')', static_cast<size_t>(comma - start));
      if (close != nullptr) {
        end = static_cast<int>(static_cast<const char*>(close) - FileTypeList);
        inGroup = false;
      }
    }
    if (firstMember && number == language)
      return "." + std::string(FileTypeList + start, static_cast<size_t>(end - start));
    pos = comma + 1;
  }
  return {};
}
