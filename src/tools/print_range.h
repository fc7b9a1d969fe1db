#pragma once
// The records the Print dialog writes, worked out from its Start and End fields, and the
// writing of them to a printer port as plain bytes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ViewSlot;

struct PrintRange {
  int64_t first = 0;  // record indexes, from 0, both included
  int64_t last = -1;
};

// Start and End as typed (record numbers from 1), read as the standard string-to-integer
// conversion reads them: leading blanks and a sign, the digits that follow, 0 for a text that
// is not a number. A start below 1 is record 1; an end before the start ("*" included) is the
// last record, and so is an end past it.
PrintRange printRangeOf(std::string_view start, std::string_view end, int64_t recordCount);

// The text a Start or End field is preset with for a record number: "%5.5hd" as wide, whole
// beyond five digits.
std::string printFieldText(int64_t recordNumber);

struct PrintOutcome {
  bool opened = false;  // the port could be opened (openPrinterPort)
  int error = 0;        // the system's error number when it could not be opened or written; 0 when all went out
};

// Called when the port takes no more bytes for now (a printer that is busy, or a pipe nobody
// reads): it waits a little for descriptor `fd` to take more, as it sees fit, and returns false
// to give the printing up (the outcome's error is then ECANCELED). Without one the printing
// waits as long as the port does.
using PortWait = std::function<bool(int fd)>;

// Writes records first to last of `slot` to `devicePath`, each as stored (no tab expansion,
// hidden records too) followed by CR LF; the file is created or emptied first. A port that stops
// taking bytes (a pipe whose reader went away) ends the printing with its error, never the
// program; one that only takes them slowly is waited for through `wait`.
PrintOutcome printRecords(const ViewSlot& slot, PrintRange range, const std::string& devicePath,
                          const PortWait& wait = {});
