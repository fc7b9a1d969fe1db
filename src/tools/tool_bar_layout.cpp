/*
 * Works out tool bar, balloon and tool menu geometry from plain numbers, without touching a
 * window. The tool bar's longer dimension decides between row and column, its shorter one gives
 * the button side, and the longer one is then fitted to the buttons. The menu functions turn mouse
 * positions into item indexes by whole-number division.
 */
#include "tools/tool_bar_layout.h"

#include <algorithm>

// Entries after the first 0 are not counted, even if they hold a command id.
int toolButtonCount(const ToolButtonTable& buttons)
{
  int n = 0;
  while (n < ToolButtonRows && buttons[static_cast<size_t>(n)].commandId != 0)
    ++n;
  return n;
}

// With the default system values, a saved size of 400 x 72 is a row with side 72 - 30 - 2 = 40,
// and five buttons bring its width to 202. In a column of five such buttons the first sits at y =
// 161 and the last at 1.
ToolBarLayout layoutToolBar(const ToolButtonTable& buttons, int savedWidth, int savedHeight, int currentWidth,
                            int currentHeight, const ToolSystemValues& v)
{
  int w = savedWidth;
  int h = savedHeight;
  if (savedWidth == 0) {
    w = currentWidth;
    h = currentHeight;
  }
  ToolBarLayout layout;
  const int n = toolButtonCount(buttons);
  layout.horizontal = w > h;
  layout.side = layout.horizontal ? h - v.titleBarHeight - 2 * v.borderHeight : w - 2 * v.borderWidth;
  int x = v.borderWidth;
  int y = layout.horizontal ? v.borderHeight : v.borderHeight + (n - 1) * layout.side;
  for (int i = 0; i < n; ++i) {
    layout.buttons.push_back({buttons[static_cast<size_t>(i)].commandId, x, y});
    if (layout.horizontal)
      x += layout.side;
    else
      y -= layout.side;
  }
  layout.savedWidth = savedWidth;
  layout.savedHeight = savedHeight;
  // A bar with no buttons keeps the room of one: a window of no width could not be seen, nor
  // closed, while the Options menu says the tool bar is on.
  const int room = std::max(n, 1) * layout.side;
  if (layout.horizontal)
    layout.savedWidth = 2 * v.borderWidth + room;
  else
    layout.savedHeight = room + 2 * v.borderWidth + v.titleBarHeight;
  return layout;
}

// Ten buttons in a row on 1920 x 1080 with default values get min(1918 / 10, 1048) = 191; in a
// column, 1048 / 10 = 104.
int toolBarSideLimit(bool horizontal, int count, int screenWidth, int screenHeight, const ToolSystemValues& v)
{
  const int n = std::max(count, 1);
  const int room = horizontal ? screenWidth - 2 * v.borderWidth : screenHeight - 2 * v.borderHeight - v.titleBarHeight;
  const int across = horizontal ? screenHeight - 2 * v.borderHeight - v.titleBarHeight : screenWidth - 2 * v.borderWidth;
  return std::max(1, std::min(room / n, across));
}

void keepToolBarOnScreen(WindowPositionRecord& saved, int oldHeight, int screenWidth, int screenHeight)
{
  // y is the bottom with y up: the top is y + height.
  int y = saved.y + oldHeight - saved.cy;
  y = std::min(y, screenHeight - saved.cy);
  // The lower bound is applied last, so a frame larger than the screen starts at 0.
  saved.y = std::max(y, 0);
  saved.x = std::max(std::min(saved.x, screenWidth - saved.cx), 0);
}

bool balloonTailRight(int index, int count, int savedWidth, int savedHeight, bool menuLayout)
{
  return !((index < count - 2 && savedWidth >= savedHeight) || menuLayout);
}

BalloonPlace balloonForButton(int i, int n, int w, int barX, int barY, int barWidth, int barHeight, int savedWidth,
                              int savedHeight, const ToolSystemValues& v)
{
  BalloonPlace place;
  if (savedWidth > savedHeight) {
    place.x = std::min(i * w, barWidth - BalloonWidth);
    // The last two balloons are placed from the bar's right end: with 10 buttons of 40 on a bar
    // 402 wide, button 8 gets 202 and button 9 gets 242, before barX is added.
    if (i >= n - 2)
      place.x = barWidth - BalloonWidth - (n - 1 - i) * w;
    place.x += barX;
    place.y = barY + barHeight;
  } else {
    place.y = savedHeight + barY - i * w - v.titleBarHeight;
    place.x = barX - w;
  }
  place.x = std::max(place.x, 0);
  place.tailRight = balloonTailRight(i, n, savedWidth, savedHeight, false);
  return place;
}

int toolMenuItemAt(int mouseX, int itemSide, int count)
{
  const int i = itemSide > 0 ? mouseX / itemSide : 0;
  return i < 0 || i >= count ? 0 : i;
}

int toolMenuItemsPerRow(int width, int itemSide)
{
  return itemSide > 0 ? std::max(1, width / itemSide) : 1;
}

// Rounds up: 18 items at 4 to a row take 5 rows.
int toolMenuRows(int count, int width, int itemSide)
{
  const int perRow = toolMenuItemsPerRow(width, itemSide);
  return std::max(1, (count + perRow - 1) / perRow);
}

int toolMenuItemAt(int mouseX, int mouseY, int itemSide, int perRow, int count)
{
  // Without the right-hand limit, a point beyond the last column would count as the first item of
  // the next row.
  if (itemSide <= 0 || mouseX < 0 || mouseY < 0 || mouseX >= perRow * itemSide)
    return 0;
  const int i = mouseY / itemSide * perRow + mouseX / itemSide;
  return i >= count ? 0 : i;
}
