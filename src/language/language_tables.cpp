/*
 * Calls one reset function per table, one after another with nothing passed or returned, so a
 * table added later needs its own call here to be covered.
 */
#include "language/language_tables.h"

#include "language/comment_delimiters.h"
#include "language/file_type_list.h"
#include "language/isolated_label.h"
#include "language/keyword_table.h"
#include "language/language_profile.h"
#include "language/structure_operator_table.h"
#include "language/type_word_list.h"

void resetLanguageTables()
{
  resetFileTypeList();
  resetCommentDelimiters();
  resetKeywordTable();
  resetStructureOperatorTable();
  resetTypeWordList();
  resetIsolatedLabel();
  resetLanguageProfile();
}
