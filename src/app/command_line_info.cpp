/*
 * Matches the whole word list against the few words that ask for information and hands back the
 * finished text, newline included, leaving the printing to the caller.
 */
#include "app/command_line_info.h"

namespace {

constexpr const char* UsageText =
    "Usage: tavix [FILE] [/p [PROFILE]]\n"
    "\n"
    "Tavix shows program source files in coloured views and lets you find your way\n"
    "around them, edit, save, compile and print.\n"
    "\n"
    "  FILE          the source file to open in the first view\n"
    "  /p            load the language profile TAVIX.PRF\n"
    "  /p PROFILE    load the language profile PROFILE\n"
    "  FILE WORD     open FILE and load TAVIX.PRF\n"
    "  --help        show this text and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "The settings file is $XDG_CONFIG_HOME/Tavix/Tavix.ini unless TAVIX_USER_PROFILE\n"
    "names another. See tavix(1) and the help window (F1) for the keys.\n";

} // namespace

std::optional<std::string> commandLineInformation(const std::vector<std::string>& words)
{
  // Two words such as "--help /p" give nothing here, and neither does an empty list, so words[0]
  // exists in the tests below.
  if (words.size() != 1)
    return std::nullopt;
  if (words[0] == "--help" || words[0] == "-h")
    return std::string(UsageText);
  if (words[0] == "--version")
    return std::string(TavixVersionText) + "\n";
  return std::nullopt;
}
