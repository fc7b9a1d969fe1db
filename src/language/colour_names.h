#pragma once
// The colour names by which the keyword table, the profile and the colour dialog name colours.

#include <optional>

constexpr int ColourNameCount = 22;
constexpr int ColourNamesLength = 162;

// "BLUE,DARKCYAN,...,COLOUR1," in the list grammar of the file-type list.
extern const char ColourNames[ColourNamesLength + 1];

// Slot 0 holds the highest index (21); name number k (from 1) has its colour index in slot k.
extern const int ColourNameValues[ColourNameCount + 1];

// Colour index of the name (exact, upper case), or nothing when the name is not in the list.
std::optional<int> colourOfName(const char* name, int length);
