#pragma once
// Splits a typed command line into the argument words of a child program, as this host starts
// programs without a shell.

#include <string>
#include <string_view>
#include <vector>

// Words are separated by blanks (spaces and tabs) and runs of them. A pair of double quotes
// groups what lies between them into the word, blanks included, and the quotes themselves are
// dropped: `a "b c"d` gives "a" and "b cd", and `""` gives one empty word. A quote left open
// runs to the end of the text. Nothing else is special: no escapes, variables, globs or ';'.
std::vector<std::string> splitCommandWords(std::string_view text);
