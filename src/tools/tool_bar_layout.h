#pragma once
// Where the tool bar window puts its buttons and how big it becomes, and where a balloon goes.
// Host coordinates: pixels, origin at the bottom left, y up; sizes are whole frames with title
// bar and borders.

#include <vector>

#include "settings/tool_button.h"
#include "settings/user_settings.h"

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

// The largest button side with which `count` buttons in a row (or a column) keep the whole tool
// bar window on a screen of `screenWidth` x `screenHeight`; at least 1.
int toolBarSideLimit(bool horizontal, int count, int screenWidth, int screenHeight, const ToolSystemValues& values);

// The saved size (x, y at the bottom left) after a layout of the window made it `saved.cx` x
// `saved.cy` where it was `oldHeight` high: the top left stays where it was, as a window that
// changes its size keeps its title bar, and the whole frame stays on the screen.
void keepToolBarOnScreen(WindowPositionRecord& saved, int oldHeight, int screenWidth, int screenHeight);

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

// The tool menu strip takes as many rows as its items need at its width: items in a row (at
// least one), and rows (at least one, so that an empty strip keeps its place).
int toolMenuItemsPerRow(int width, int itemSide);
int toolMenuRows(int count, int width, int itemSide);
// The item under (mouseX, mouseY), y down from the strip's top, in rows of `perRow`; 0 off the
// items, as on a strip of one row.
int toolMenuItemAt(int mouseX, int mouseY, int itemSide, int perRow, int count);
