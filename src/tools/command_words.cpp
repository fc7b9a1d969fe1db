#include "tools/command_words.h"

std::vector<std::string> splitCommandWords(std::string_view text)
{
  std::vector<std::string> words;
  std::string word;
  // A word exists once a character or a pair of quotes has been seen, so that `""` still
  // gives an (empty) argument.
  bool inWord = false;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord)
        words.push_back(std::move(word));
      word.clear();
      inWord = false;
    } else {
      word.push_back(c);
      inWord = true;
    }
  }
  if (inWord)
    words.push_back(std::move(word));
  return words;
}
