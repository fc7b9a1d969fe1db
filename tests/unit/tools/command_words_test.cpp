/*
 * Checks that a command text is split at blanks and tabs, that double quotes group, and that shell
 * characters stay plain text.
 */
#include <gtest/gtest.h>

#include "tools/command_words.h"

namespace {

struct WordsCase {
  const char* text;
  std::vector<std::string> words;
};

TEST(CommandWords, SplitsAtBlanksAndGroupsQuotes)
{
  // Quotes join what touches them, so a"b c"d is one word. An empty pair still gives an empty
  // word, and an unclosed quote runs to the end.
  const WordsCase cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"cc -c -Wall main.c", {"cc", "-c", "-Wall", "main.c"}},
      {"  cc   -c\tx  ", {"cc", "-c", "x"}},
      {"hostxfr \"my file.c\" up", {"hostxfr", "my file.c", "up"}},
      {"a\"b c\"d e", {"ab cd", "e"}},
      {"x \"\" y", {"x", "", "y"}},
      {"open \"to the end", {"open", "to the end"}},
      // No shell: these reach the program as they are written.
      {"echo a;b $(rm -rf x) `id` *.c > out", {"echo", "a;b", "$(rm", "-rf", "x)", "`id`", "*.c", ">", "out"}},
      {"back\\slash", {"back\\slash"}},
  };
  for (const WordsCase& c : cases)
    EXPECT_EQ(splitCommandWords(c.text), c.words) << "text: " << c.text;
}

} // namespace
