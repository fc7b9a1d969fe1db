#pragma once
// Reading a language profile file over the language tables in force.

#include <cstddef>
#include <cstdint>
#include <string>

// Reads the profile file; false when it cannot be opened or is no regular file (the caller
// reports a parameter error), and then every table keeps what it had.
bool loadLanguageProfile(const std::string& fileName);

// Reads a profile held in memory, exactly as a file with these bytes would be read.
void readLanguageProfile(const char* data, size_t size);

// The "Window" line: the main window's x, y, width and height, and the default child size
// (four fifths of the width, three quarters of the height). Start-up applies it before the
// user settings are read, so stored settings win.
struct ProfileWindowRecord {
  bool set = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t childWidth = 0;
  int32_t childHeight = 0;
};
extern ProfileWindowRecord ProfileWindow;

// The host transfer program's name, NUL-terminated, at most 7 characters; "Transfer_pgm".
constexpr int TransferProgramNameSize = 8;
extern char TransferProgramName[TransferProgramNameSize];

// Forgets the profile's "Window" and puts back the transfer program "HOSTXFR".
void resetLanguageProfile();
