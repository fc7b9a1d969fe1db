#pragma once
// The 21-entry colour table shared by painting and the colour dialog, and the special indexes.

#include <array>
#include <cstdint>

constexpr int ColourTableSize = 21;
constexpr int ColourBlack = -1;
constexpr int ColourWhite = -2;
constexpr int ColourDefault = -3;  // the view's background

// RGB values, 0xRRGGBB. Entries 0-15 are the host's standard colours, 16-19 fixed, 20 "COLOUR1".
extern std::array<uint32_t, ColourTableSize> ColourTable;

// Builds the table as the main window's creation does, with entry 20 from `colour1`.
void buildColourTable(uint32_t colour1);

// The RGB of a colour index or special index; `background` answers ColourDefault. An index
// outside the table gives the neutral colour.
uint32_t colourRgb(int index, uint32_t background = 0xFFFFFF);
