/*
 * Holds the shared colour table, fills it during static initialization and answers colour lookups.
 */
#include "settings/colour_table.h"

#include <cstddef>

std::array<uint32_t, ColourTableSize> ColourTable;

void buildColourTable(uint32_t colour1)
{
  ColourTable = {0xFFFFFF, 0x0000FF, 0xFF0000, 0xFF00FF, 0x00FF00, 0x00FFFF, 0xFFFF00,
                 0x000000, 0x808080, 0x000080, 0x800000, 0x800080, 0x008000, 0x008080,
                 0x808000, 0xCCCCCC, 0xFFA800, 0xB200FF, 0xBFFF93, 0xBAFFFF, colour1};
}

// Static initializers in other files may run before this one and still see zeros.
static const bool colourTableReady = (buildColourTable(0xFFFF80), true);

uint32_t colourRgb(int index, uint32_t background)
{
  switch (index) {
  case ColourBlack: return 0x000000;
  case ColourWhite: return 0xFFFFFF;
  case ColourDefault: return background;
  default: break;
  }
  // The special indexes are gone by now, so -4 or 21 gets entry 7, black.
  if (index < 0 || index >= ColourTableSize)
    return ColourTable[7];
  return ColourTable[static_cast<std::size_t>(index)];
}
