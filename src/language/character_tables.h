#pragma once
// The two 256-entry character tables: upper-case translation and word characters.

#include <array>

// 0 stays 0; 1-31 become a blank; 32-96 stay; a-z become A-Z; {, | and } stay; 126-255 a blank.
extern const std::array<unsigned char, 256> UpperCaseTable;

// Non-zero for 0-9, @, A-Z, a-z and _.
extern const std::array<unsigned char, 256> WordCharTable;

inline bool isWordChar(char c)
{
  return WordCharTable[static_cast<unsigned char>(c)] != 0;
}

// Copies the smaller of the two counts of characters, each through UpperCaseTable; adds no
// terminator. Returns the number copied.
int upperCaseCopy(const char* source, int sourceLength, char* destination, int destinationSize);
