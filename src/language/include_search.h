#pragma once
// Finding included files, and following include statements from the definition search.

#include <optional>
#include <string>
#include <string_view>

class DocumentHost;

// Results of searchInclude.
enum IncludeSearchResult : int {
  IncludeWindowOpened = 0,   // an include window shows the definition (maybe further down)
  IncludeLacksLabel = 1,     // the included file does not define the label
  IncludeUnavailable = 2,    // empty name, file not found or not readable
  IncludeNoFreeSlot = 3,
};

// The file an include name stands for: the name itself when it is absolute; otherwise the first
// regular file of that name in the current directory, beside `includingFile` (the file whose
// statement names it, when that has a folder) and in each directory of the INCLUDE environment
// variable in turn (separated by ':' or ';'; empty and missing entries are passed over).
std::optional<std::string> searchIncludeFile(std::string_view name, std::string_view includingFile);

// Follows the include statement of a record of slot `slotIndex` during the definition search:
// `column` opens its name within the `examinedLength` characters of `text`. Loads the file into a
// slot of its own, searches it (following its own includes, each level holding one slot) and
// either turns that slot into an include window at the definition or frees it.
int searchInclude(int column, const char* text, int examinedLength, int slotIndex, DocumentHost& host);

// Length of the part of a record of `length` characters whose comment starts in column
// `commentColumn` (0: none) that include statements are looked for in: the characters before the
// comment (the whole record when it has none, and always in language 3, where a statement is a
// comment).
int includeExaminedLength(int commentColumn, int length, int language);

// Double click with the Include option on: when record index `recordIndex` of the view is an
// include statement, opens the named file in a new view of the view's language (or reports that
// it cannot be) and returns true; false when the record is no include statement.
bool openIncludeFile(int slotIndex, int recordIndex, DocumentHost& host);
