#pragma once
// What the user is told after the host transfer program has run, or failed to start.

#include <string>
#include <string_view>

// A child program ended by a signal shows this termination code, as a program ended by a trap
// would; one that returned from its main program shows 0.
constexpr long TransferTerminatedByTrap = 2;

struct TransferOutcome {
  bool succeeded = false;  // the typed text then goes into the history and the entry is emptied
  std::string text;        // the information box's text
  std::string title;
};

// `started` false: the program could not be started and `errorNumber` is the system's error
// number. Otherwise the program ended with `exitCode`, or by a signal when `crashed`; only an
// exit code of 0 from a program that was not ended by a signal is a success. A program that ran
// and failed has `lastLines` (what it wrote last, line by line) shown under the codes: its own
// word on what went wrong.
TransferOutcome transferOutcome(bool started, int errorNumber, int exitCode, bool crashed,
                                std::string_view lastLines = {});
