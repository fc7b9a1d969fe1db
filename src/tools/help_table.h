#pragma once
// The help window's text: 133 fixed lines, each in a colour of its own, and the pictures drawn
// beside the tool bar descriptions.

#include <array>
#include <cstdint>

#include "settings/colour_table.h"

constexpr int HelpLineCount = 133;
constexpr int HelpTextLimit = 79;  // characters of one line

struct HelpLine {
  int32_t colour;    // colour table index, or ColourBlack / ColourWhite
  const char* text;  // a blank line holds a single space
};

extern const std::array<HelpLine, HelpLineCount> HelpText;

// The picture above the first line, 15 by 6 lines in size.
constexpr int HelpTitlePicture = 259;

// A tool bar picture and the blank line after its description that it is drawn on; it reaches
// up over that description.
struct HelpPicture {
  int line;
  int picture;
};

constexpr int HelpPictureCount = 18;
extern const std::array<HelpPicture, HelpPictureCount> HelpPictures;
