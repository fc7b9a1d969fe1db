#include "language/definition_search.h"

#include <cstring>

#include "document/view_slot.h"
#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/include_search.h"
#include "language/include_statement.h"
#include "language/isolated_label.h"
#include "language/recorded_definition.h"
#include "language/text_operations.h"
#include "settings/user_settings.h"

namespace {

// The words that may stand before a defined name.
constexpr char PascalDefiners[] = "PROCEDURE,FUNCTION,";
constexpr char FortranDefiners[] = "FUNCTION,SUBROUTINE,";

// Letters and digits of the C locale, whatever locale the program runs in.
bool isLetterOrDigit(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool continuesName(char c)
{
  return isLetterOrDigit(c) || c == '_';
}

// Pascal and FORTRAN words are the same in any case, so the word is compared in capitals
// (the lists hold the capital form).
bool isDefiningWord(const char* word, int length, const char* list)
{
  constexpr int Longest = 16;
  if (length <= 0 || length > Longest)
    return false;
  char upper[Longest];
  for (int i = 0; i < length; ++i)
    upper[i] = word[i] >= 'a' && word[i] <= 'z' ? static_cast<char>(word[i] - 'a' + 'A') : word[i];
  const int listLength = static_cast<int>(std::strlen(list));
  return findListElement(upper, 1, length, list, listLength) != 0;
}

// Fixed-form FORTRAN puts a statement label anywhere in columns 1 to 5, mostly right-aligned
// ("   70 CONTINUE"): a label there with only blanks before it defines it.
bool isFortranStatementLabel(const char* text, int k, int N)
{
  if (k + N - 1 > 5)
    return false;
  for (int i = 0; i < k - 1; ++i)
    if (text[i] != ' ' && text[i] != '\t')
      return false;
  return true;
}

} // namespace

bool definesLabel(const char* text, int codeLength, int language, const char* label, int labelLength)
{
  const int N = labelLength;
  const int C = codeLength;
  if (N < 1 || C < N)
    return false;
  const int k = findText(label, N, text, C, 1);
  if (k == 0)
    return false;
  // A character outside the code part is no character at all: the label may end the code.
  const auto at = [&](int column) { return column >= 1 && column <= C ? text[column - 1] : '\0'; };

  const bool columnOneLanguage = language == LanguageA37 || language == LanguageAsm || language == LanguageFortran;
  if (columnOneLanguage && k == 1)
    return !continuesName(at(N + 1));
  if (language == LanguageFortran && isFortranStatementLabel(text, k, N))
    return !continuesName(at(k + N));
  if (language == LanguageA37 || language == LanguageAsm)
    return false;
  if (language < LanguagePascal || language > LanguageFortran)
    return false;

  const char after = at(k + N);
  if (after == ':')
    return true;
  if (continuesName(after) || (k > 1 && continuesName(at(k - 1))))
    return false;
  if (after == ' ' && k + N < C) {
    const int next = firstNonBlank(text + (k + N), C - (k + N));
    if (next != 0) {
      const int colon = k + N + next;
      if (at(colon) == ':' && at(colon + 1) != '=')
        return true;
    }
  }

  // The word before the label; for a label in column 1 its own first character stands in.
  const char* word = text;
  int wordLength = 1;
  if (k > 1) {
    int first = k - 1;
    wordLength = lastWord(text, first);
    word = text + (first - 1);
  }
  switch (language) {
  case LanguagePascal:
    return isDefiningWord(word, wordLength, PascalDefiners);
  case LanguageC: {
    if (wordLength == 0)
      return false;
    // The four characters from the word's start, as far as the code part has them.
    const int available = C - static_cast<int>(word - text);
    if (available >= 4 && std::memcmp(word, "goto", 4) == 0)
      return false;
    return isLetterOrDigit(word[wordLength - 1]);
  }
  case LanguageFortran:
    return isDefiningWord(word, wordLength, FortranDefiners);
  default:
    return false;
  }
}

int findDefinition(int slotIndex, int32_t& recordIndex, DocumentHost& host)
{
  if (!IsolatedLabel.usable())
    return DefinitionNotFound;
  ViewSlot& slot = ViewSlots[slotIndex];
  if (const int recorded = recordedDefinition(slot); recorded != 0) {
    recordIndex = recorded - 1;
    return DefinitionFound;
  }
  const int N = IsolatedLabel.length;
  const int language = slot.language;
  const bool followIncludes = UserSettings.include != 0;

  // One walk along the blocks: looking each record up from the first block would make the
  // search grow with the square of the file.
  int32_t index = 0;
  for (const RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
    const SourceRecord* entries = block->entries();
    for (int32_t i = 0; i < block->count; ++i, ++index) {
      const char* text = entries[i].text();
      const int length = entries[i].length();
      if (text == nullptr || length <= 0)
        continue;
      const int comment = commentStart(text, length, language);
      if (followIncludes) {
        // A record shorter than the label may still include the file that defines it.
        const int examined = includeExaminedLength(comment, length, language);
        const int column = includeStatement(text, examined, language);
        if (column != 0 && searchInclude(column, text, examined, slotIndex, host) == IncludeWindowOpened)
          return DefinitionInInclude;
      }
      const int code = comment != 0 ? comment : length;
      if (language != LanguagePascal && code <= N)
        continue;
      if (definesLabel(text, code, language, IsolatedLabel.text, N)) {
        recordIndex = index;
        return DefinitionFound;
      }
    }
  }
  return DefinitionNotFound;
}
