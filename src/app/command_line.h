#pragma once
// The command line "tavix [file] [/p [profile]]" and the one-shot start-up flags.

#include <optional>
#include <string>
#include <vector>

struct CommandLine {
  std::string fileName;               // as given; empty when none
  bool openAtFirstPaint = false;
  std::optional<std::string> profile; // language profile to load, unchanged
  bool parameterError = false;
};

// `words` are the words after the program name. They are compared exactly; "/p" is lower case.
CommandLine parseCommandLine(const std::vector<std::string>& words);

constexpr const char* DefaultProfileName = "TAVIX.PRF";

// Start-up state, consumed by the first paint of the main window.
struct StartState {
  std::string StartFileName;
  bool OpenAtFirstPaint = false;
  bool ParameterErrorPending = false;
  bool ToolBarAtStart = false;
};

extern StartState Start;
