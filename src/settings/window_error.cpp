/*
 * Formats a failure code and optional message as text; printing is left to the caller.
 */
#include "settings/window_error.h"

#include <cstdio>

std::string windowErrorLines(unsigned lastError, const std::string& message)
{
  // Eight hex digits need 27 bytes with the terminator.
  char head[40];
  std::snprintf(head, sizeof head, "WinGetLastError=%X,\n", lastError);
  std::string lines = head;
  if (!message.empty())
    lines += "Error = " + message + ",\n";
  return lines;
}
