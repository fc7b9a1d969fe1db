/*
 * Plain arithmetic turns the button table and window sizes into positions, and nothing is kept
 * between calls. The layout chooses a row or a column, takes the button side from the dimension
 * across it, then refits the dimension along it.
 */
#include "tools/tool_bar_layout.h"

#include <algorithm>

int toolButtonCount(const ToolButtonTable& buttons)
{
  int n = 0;
  while (n < ToolButtonRows && buttons[static_cast<size_t>(n)].commandId != 0)
    ++n;
  return n;
}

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
  // With a height of 80, a title bar of 30 and borders of 1, the side is 48; three buttons in a
  // row then start at x 1, 49 and 97, and the saved width becomes 146.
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
  if (layout.horizontal)
    layout.savedWidth = v.borderWidth + x;
  else
    layout.savedHeight = n * layout.side + 2 * v.borderWidth + v.titleBarHeight;
  return layout;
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
    // The last two balloons are placed from the right instead: the last one ends at the window's
    // right edge, the one before it one button width earlier.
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
  // A side of 0 must not reach the division, so it gives item 0.
  const int i = itemSide > 0 ? mouseX / itemSide : 0;
  return i < 0 || i >= count ? 0 : i;
}
