#pragma once
// File types and language numbers: the file-type list, its lookup, and the language of a file.

#include <string>
#include <string_view>

// Language numbers: 0 none, 1 to 6 built in, 7 and up from a language profile.
enum : int {
  LanguageNone = 0,
  LanguageA37 = 1,
  LanguageAsm = 2,
  LanguagePascal = 3,
  LanguagePls = 4,
  LanguageC = 5,
  LanguageFortran = 6,
};

constexpr int FileTypeListSize = 64;

// "A37,ASM,PAS,(PLS,PLX),(C,CPP,H),FOR," padded with NULs; a language profile may replace it.
// Only its first 64 characters are ever examined, so it need not be NUL-terminated.
extern char FileTypeList[FileTypeListSize];

void resetFileTypeList();

// Number (from 1) of the element of `list` equal to the `length` characters of `text` that
// begin at `startColumn` (from 1), or 0. Elements end with a comma; "(" opens a group whose
// members share one number and the element ending in ")" closes it. At most `listLength`
// characters of the list are examined; the comparison is case-sensitive.
int findListElement(const char* text, int startColumn, int length, const char* list, int listLength);

// Language number of a file: the type after the first "." of its name, looked up in
// FileTypeList. Only the last path component counts, so a dot in a directory name does not
// make a type. The lookup is case-sensitive: languageOfOpenedFile is what opening uses.
int languageOfFile(std::string_view fileName);

// Language number of a file being opened, however it is opened (command line, drop, Allocate,
// include, transfer): the type is looked up in an upper-cased copy of the name, so that names
// written in lower case, as they mostly are here, find their language too ("main.c" is C). The
// copy is made as the command line makes it: a to z become A to Z, control characters, "~" and
// bytes of 127 or more become blanks (upperCasedFileName). The name itself is not changed.
int languageOfOpenedFile(std::string_view fileName);

// The copy of a file name used to find its language: a to z upper-cased; control characters,
// "~" and bytes of 127 or more blanked. The file itself is opened under the name as given.
std::string upperCasedFileName(std::string_view name);
