#pragma once
// The printer ports "LPT1" to "LPT3" of the print and structure lists, each mapped to a device
// path of this host: the environment variable TAVIX_LPT1..TAVIX_LPT3 when set, else
// /dev/lp0../dev/lp2.

#include <optional>
#include <string>
#include <string_view>

// 1 for "LPT1" up to 3 for "LPT3" (as written, upper case); nothing for any other name.
std::optional<int> printerPortNumber(std::string_view portName);

// The device path that port `number` (1 to 3) writes to; empty for any other number.
std::string printerPortPath(int number);
