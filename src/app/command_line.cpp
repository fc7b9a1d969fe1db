/*
 * Sorts the words by how many there are, then by where "/p" stands, and only records the outcome;
 * no file or profile is opened here.
 */
#include "app/command_line.h"

StartState Start;

CommandLine parseCommandLine(const std::vector<std::string>& words)
{
  CommandLine result;
  const auto openFile = [&result](const std::string& name) {
    result.fileName = name;
    result.openAtFirstPaint = true;
  };
  switch (words.size()) {
  case 0:
    break;
  case 1:
    if (words[0] == "/p")
      result.profile = DefaultProfileName;
    else
      openFile(words[0]);
    break;
  case 2:
    if (words[0] == "/p") {
      result.profile = words[1];
    } else {
      // The second word is not examined: any word asks for the default profile.
      openFile(words[0]);
      result.profile = DefaultProfileName;
    }
    break;
  case 3:
    // "a.c /p x.prf" gives file a.c and profile x.prf; three words in another order set only the
    // error flag.
    if (words[1] == "/p") {
      openFile(words[0]);
      result.profile = words[2];
    } else {
      result.parameterError = true;
    }
    break;
  default:
    result.parameterError = true;
    break;
  }
  return result;
}
