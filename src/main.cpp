#include "app/command_line_info.h"
#include "app/qt/application.h"

#include <cstdio>

int main(int argc, char** argv)
{
  // Answered before Qt starts: a terminal with no display must get the text, not an abort.
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const auto text = commandLineInformation(words)) {
    std::fputs(text->c_str(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return runTavix(argc, argv);
}
