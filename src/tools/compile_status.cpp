/*
 * Formats the line that reports how a run ended and picks its colour, using the return code only
 * when the program started.
 */
#include "tools/compile_status.h"

#include <cstdio>

CompileStatus compileStatus(bool started, int32_t errorNumber, int32_t returnCode)
{
  // The longest text needs 24 characters: a label of 12, a signed 32-bit number of 11 and the
  // terminator.
  char text[40];
  CompileStatus status;
  if (!started) {
    std::snprintf(text, sizeof text, "Load fail=%3.3ld", static_cast<long>(errorNumber));
    status.colour = CompileStatus::Colour::Red;
  } else {
    // A code of 2 reads "Return code=002", and -1 reads "Return code=-001".
    std::snprintf(text, sizeof text, "Return code=%3.3ld", static_cast<long>(returnCode));
    if (returnCode != 0)
      status.colour = CompileStatus::Colour::DarkRed;
  }
  status.text = text;
  return status;
}
