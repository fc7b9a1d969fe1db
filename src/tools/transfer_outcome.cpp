/*
 * Turns the way the transfer program ended into a success flag and the message text; a failed
 * start is decided first, so the exit code is then ignored.
 */
#include "tools/transfer_outcome.h"

#include <cstdio>

namespace {

// snprintf cuts the text at 159 characters, and the values must be long to match %ld.
template <typename... Values>
std::string formatted(const char* format, Values... values)
{
  char text[160];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

} // namespace

TransferOutcome transferOutcome(bool started, int errorNumber, int exitCode, bool crashed, std::string_view lastLines)
{
  if (!started)
    return {false, formatted("Transfer programme failed, \n DosExecPgm rc=%5.5ld ! \n ", static_cast<long>(errorNumber)),
            "Transfer error !"};
  if (crashed || exitCode != 0) {
    std::string text = formatted("Transfer programme failed ! \n Terminate=%5.5ld  Result=%5.5ld.",
                                 crashed ? TransferTerminatedByTrap : 0L, static_cast<long>(exitCode));
    while (!lastLines.empty() && lastLines.back() == '\n')
      lastLines.remove_suffix(1);
    // Appended outside formatted, so its size limit does not cut the program's own lines.
    if (!lastLines.empty())
      text.append("\n\n").append(lastLines);
    return {false, text, "Transfer error !"};
  }
  return {true, "Host transfer successful !", "Transfer Ok !"};
}
