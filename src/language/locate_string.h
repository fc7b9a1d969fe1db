#pragma once
// The text the locate operations look for and how they compare it, shared by the Command dialog,
// F5, mouse button 2 and painting (which marks its first occurrence on each line). One for the
// whole program: it outlives every dialog and view.

#include <cstdint>
#include <string_view>

constexpr int LocateStringSize = 32;

struct LocateStringRecord {
  char text[LocateStringSize] = {};  // not terminated; held in upper case when not case-sensitive
  int32_t length = 0;                // 0 or less: nothing to locate
  bool caseSensitive = false;        // the Case sensitive mode
  bool columnOne = false;            // the Column One mode
};

extern LocateStringRecord LocateString;

void resetLocateString();

// The three modes of the Command dialog; Normal (both flags clear) ignores case.
enum class LocateMode { Normal, CaseSensitive, ColumnOne };

LocateMode locateMode();
// The mode choices: Normal clears both flags, each other mode sets its flag and clears the other.
void setLocateMode(LocateMode mode);

// What Locate and Replace make of the typed text: the search text becomes it, upper-cased in
// Normal mode and unchanged in the others. Texts longer than the search text are cut.
void setLocateText(std::string_view typed);
