#pragma once
// Where the tool bar window puts its buttons and how big it becomes, and where a balloon goes.
// Host coordinates: pixels, origin at the bottom left, y up; sizes are whole frames with title
// bar and borders.

#include <vector>

#include "settings/tool_button.h"

// The window system's sizes the tool bar reckons with.
struct ToolSystemValues {
  int borderWidth = 1;
  int borderHeight = 1;
  int titleBarHeight = 30;
  int sizingBorderHeight = 5;
};

// Entries before the first command id 0, at most 18.
int toolButtonCount(const ToolButtonTable& buttons);

struct ToolBarButtonPlace {
  int commandId = 0;
  int x = 0;  // bottom left of the button in the window, frame borders included
  int y = 0;
};

struct ToolBarLayout {
  bool horizontal = true;
  int side = 0;  // every button is side x side
  std::vector<ToolBarButtonPlace> buttons;
  int savedWidth = 0;  // the window's new size, which fits its buttons
  int savedHeight = 0;
};

// Buttons of `buttons` laid out for a saved size of (savedWidth, savedHeight); a saved width of
// 0 takes the window's current size instead. Wider than high gives a row, else a column whose
// first button is at the top.
ToolBarLayout layoutToolBar(const ToolButtonTable& buttons, int savedWidth, int savedHeight, int currentWidth,
                            int currentHeight, const ToolSystemValues& values);

// A balloon's bottom left corner and which side its tail points from.
struct BalloonPlace {
  int x = 0;
  int y = 0;
  bool tailRight = false;
};

constexpr int BalloonWidth = 160;
constexpr int BalloonHeight = 80;

// The tail is on the left for every button of a row but the last two, and for tool menu items.
bool balloonTailRight(int index, int count, int savedWidth, int savedHeight, bool menuLayout);

// The balloon of button `index` of `count` (each `buttonWidth` wide) on a tool bar window at
// (barX, barY) of size (barWidth, barHeight): above the row, or left of the column beside the
// button; never left of the screen.
BalloonPlace balloonForButton(int index, int count, int buttonWidth, int barX, int barY, int barWidth, int barHeight,
                              int savedWidth, int savedHeight, const ToolSystemValues& values);

// The index of the tool menu item under `mouseX` (menu coordinates); 0 off the items.
int toolMenuItemAt(int mouseX, int itemSide, int count);
