// Reads random profiles from memory and then uses the tables they leave, as painting would.

#include <cstddef>
#include <cstdint>

#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/keyword_table.h"
#include "language/language_profile.h"
#include "language/language_tables.h"
#include "language/structure_operator_table.h"

// Each input is parsed as a profile twice over the same tables, then the keyword, operator,
// comment and file type lookups run on one fixed record and fixed file names. Nothing checks what
// they return, so a run fails only by crashing, hanging or tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  resetLanguageTables();
  readLanguageProfile(reinterpret_cast<const char*>(data), size);
  // A second profile over the first, as the command line's "/p" reads one.
  readLanguageProfile(reinterpret_cast<const char*>(data), size / 2);

  static const char record[] = "  while (x) { goto L; } /* c */ IF X THEN CALL Y; ! rest";
  const int length = static_cast<int>(sizeof record - 1);
  // Volatile, so that the results count as used and the calls feeding it are not optimised away.
  volatile int sink = 0;
  const int rows = KeywordTable.usableRows();
  for (int i = 0; i < rows; ++i) {
    const KeywordEntry& row = KeywordTable.rows[static_cast<size_t>(i)];
    // Column 0 ends the search. Each round resumes just past the last hit: a five-character row
    // found at column 3 resumes at 8.
    for (int column = findKeyword(row.text, row.length, record, length, 1); column != 0;
         column = findKeyword(row.text, row.length, record, length, column + row.length))
      sink = sink + column;
  }
  for (int i = 0; i < StructureOperatorTable.usableRows(); ++i)
    sink = sink + StructureOperatorTable.rows[static_cast<size_t>(i)].length;
  for (int language = 0; language <= 8; ++language) {
    int first = 0;
    int last = 0;
    bool open = false;
    commentSpan(record, length, language, first, last, open);
    sink = sink + first + last;
  }
  sink = sink + languageOfFile("A.COB") + languageOfFile("A.C");
  (void)sink;
  return 0;
}
