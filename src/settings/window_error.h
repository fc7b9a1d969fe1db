#pragma once
// The report of a window-system failure that the program cannot go on without.

#include <string>

// "WinGetLastError=%X,\n", then "Error = %s,\n" when there is a message.
std::string windowErrorLines(unsigned lastError, const std::string& message);
