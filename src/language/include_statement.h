#pragma once
// Recognising the include statements of the built-in languages and taking the file name out of
// them. Plain text work on counted records: nothing here touches a file.

#include <string>

// Column (from 1) of the character that opens the include name: the blank (or tab) before it in
// languages 2 and 4 and in Pascal's "{$I name}", the quote (or whatever opens the name) in
// language 3, the double quote or '<' in language 5. 0 when the `length` characters of `text` are no include statement, and
// always in languages that have none.
int includeStatement(const char* text, int length, int language);

// The name that the statement's opening character at `column` introduces, taken from the
// `length` characters of `text`: it runs to the language's closing character, or to the end of
// the text when there is none; never cut, since paths are long. Language 4 adds the extension its
// entry of the file-type list gives. Empty when there is no name.
std::string includeName(int column, const char* text, int length, int language);

// ".PLS" with the built-in file-type list: a full stop and the first member of the element of
// `language` in the list; empty when the list has no such element.
std::string languageExtension(int language);
