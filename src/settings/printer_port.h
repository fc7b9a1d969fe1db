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

// Opens `path` for writing as a printer port, emptied when it is a file. A path the user mapped a
// port to is created when missing; one under /dev/ is a device, never made as a file (a program
// run as root would otherwise leave a /dev/lp0 file behind where no printer is attached).
// A named pipe nobody reads (ENXIO), a device that is not ready or a directory fails at once
// instead of keeping the program waiting; once open, writes wait for a slow printer as usual.
// `flags` are added to the open's (O_SYNC, say); with `nonBlocking` the descriptor stays
// non-blocking for writes too. Returns the descriptor, or -errno.
int openPrinterPort(const std::string& path, int flags = 0, bool nonBlocking = false);

// What every printing path tells when port `number` cannot be opened, titled
// PrinterMessageTitle: "Can not open the printer LPT1." and so on, then the path it is mapped to
// and the system's reason (`error`, an errno) on a line of their own.
std::string printerOpenFailureText(int number, const std::string& path, int error);
inline constexpr const char* PrinterMessageTitle = "Tavix";
