/*
 * Turns a colour name into its index by finding the name's place in the list and reading the value
 * at that place.
 */
#include "language/colour_names.h"

#include "language/file_type_list.h"

const char ColourNames[ColourNamesLength + 1] =
    "BLUE,DARKCYAN,BLACK,DARKBLUE,DARKPINK,DARKGRAY,DARKRED,DARKGREEN,BROWN,CYAN,RED,GREEN,PINK,"
    "PALEGRAY,YELLOW,DEFAULT,WHITE,ORANGE,PURPLE,PALEGREEN,PALEBLUE,COLOUR1,";

const int ColourNameValues[ColourNameCount + 1] = {
    21,  // highest slot
    1, 13, -1, 9, 11, 8, 10, 12, 14, 5, 2, 4, 3, 15, 6, -3, -2, 16, 17, 18, 19, 20,
};

std::optional<int> colourOfName(const char* name, int length)
{
  if (name == nullptr || length <= 0)
    return std::nullopt;
  const int number = findListElement(name, 1, length, ColourNames, ColourNamesLength);
  if (number < 1 || number > ColourNameValues[0] + 1)
    return std::nullopt;
  // RED is name 11 and gives 2; BLACK gives -1, so a negative result is still a found name.
  return ColourNameValues[number];
}
