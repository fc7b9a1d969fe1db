#pragma once
// The Compile dialog's status line after a run: its text and what happens to its colour.

#include <cstdint>
#include <string>

struct CompileStatus {
  // Keep: the colour an earlier run set stays (a zero return code).
  enum class Colour { Keep, Red, DarkRed };

  std::string text;
  Colour colour = Colour::Keep;
};

// The status text shown while the program runs.
inline constexpr const char* CompileExecutingText = "Executing";

// A program that could not be started (`errorNumber` the system's reason): red "Load fail=";
// one that ran: "Return code=", dark red unless it is 0. Numbers show as "%3.3ld" does: at least
// three digits, zero-padded, whole.
CompileStatus compileStatus(bool started, int32_t errorNumber, int32_t returnCode);
