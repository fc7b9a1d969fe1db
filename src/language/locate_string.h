#pragma once
// The text the locate operations look for, shared by the Command dialog, F5, mouse button 2
// and painting (which marks its first occurrence on each line).

#include <cstdint>

constexpr int LocateStringSize = 32;

struct LocateStringRecord {
  char text[LocateStringSize] = {};  // not terminated; held in upper case when not case-sensitive
  int32_t length = 0;                // 0 or less: nothing to locate
  bool caseSensitive = true;
};

extern LocateStringRecord LocateString;

void resetLocateString();
