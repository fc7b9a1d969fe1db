/*
 * Converts between a button side and the saved size of the tool bar window, which is a row or
 * column of buttons plus borders and title bar. toolBarSizeField takes the frame off to get the
 * side; chooseToolBarLayout and configureToolBarSize add it again. An absent side, from an empty
 * field, leaves the saved sizes alone.
 */
#include "tools/configure_tool_bar_size.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

std::string threeDigits(long value)
{
  char text[24];
  std::snprintf(text, sizeof text, "%3.3ld", value);
  return text;
}

} // namespace

ToolBarSizeField toolBarSizeField(const UserSettingsRecord& s, const ToolBarFrameMetrics& frame)
{
  if (s.toolMenu)
    return {ToolBarChoice::Menu, threeDigits(s.toolBarSize)};
  if (s.swpTool.cx == 0)
    return {};
  if (s.swpTool.cx > s.swpTool.cy)
    return {ToolBarChoice::Horizontal, threeDigits(s.swpTool.cy - frame.titleBarHeight - 2 * frame.borderHeight)};
  // A square window counts as vertical too.
  return {ToolBarChoice::Vertical, threeDigits(s.swpTool.cx - 2 * frame.borderWidth)};
}

int toolBarSideMax(ToolBarChoice layout, int n, int screenWidth, int screenHeight, const ToolBarFrameMetrics& f)
{
  // Keeps the divisions below from dividing by zero when there are no buttons.
  const int count = std::max(n, 1);
  int max = ToolBarSideMin;
  switch (layout) {
  case ToolBarChoice::Horizontal:
    max = std::min((screenWidth - 2 * f.borderWidth) / count, screenHeight - 2 * f.borderHeight - f.titleBarHeight);
    break;
  case ToolBarChoice::Vertical:
    max = std::min((screenHeight - 2 * f.borderHeight - f.titleBarHeight) / count, screenWidth - 2 * f.borderWidth);
    break;
  case ToolBarChoice::Menu:
  case ToolBarChoice::None:
    // The largest side whose rows of items, as many as fit across the screen, stay within a
    // quarter of its height.
    for (max = std::min(screenWidth, screenHeight / 4); max > ToolBarSideMin; --max) {
      // On 1024 x 768 with 40 buttons the search starts at 192 and stops at 64: 16 fit in a row
      // and 3 rows take 192, while 65 gives 15 in a row and 195.
      const int perRow = std::max(1, screenWidth / max);
      if ((count + perRow - 1) / perRow * max <= screenHeight / 4)
        break;
    }
    break;
  }
  return std::max(max, ToolBarSideMin);
}

std::optional<int> boundedSide(std::optional<int> side, int max)
{
  if (!side)
    return side;
  // std::clamp needs a lower bound no greater than the upper one, hence the raised maximum.
  return std::clamp(*side, ToolBarSideMin, std::max(max, ToolBarSideMin));
}

std::string sizeFieldText(int side)
{
  return threeDigits(side);
}

// Text without a number, such as "abc", gives 0 and not nothing; boundedSide then raises it to
// ToolBarSideMin.
std::optional<int> sizeFieldValue(const std::string& text)
{
  if (text.empty())
    return std::nullopt;
  // The standard conversion: leading blanks and a sign, digits up to the first other character.
  return std::atoi(text.c_str());
}

void chooseToolBarLayout(UserSettingsRecord& s, ToolBarChoice layout, std::optional<int> side, int n,
                         const ToolBarFrameMetrics& frame)
{
  const int b = frame.borderWidth;
  switch (layout) {
  case ToolBarChoice::Horizontal:
    s.toolMenu = 0;
    // Ten buttons of 32 with borders of 1 and a title bar of 20 make a window of 322 x 54.
    if (side) {
      s.toolBarSize = *side;
      s.swpTool.cy = 2 * b + *side + frame.titleBarHeight;
      s.swpTool.cx = n * *side + 2 * b;
    }
    break;
  case ToolBarChoice::Vertical:
    s.toolMenu = 0;
    if (side) {
      s.toolBarSize = *side;
      s.swpTool.cx = 2 * b + *side;
      s.swpTool.cy = n * *side + 2 * b + frame.titleBarHeight;
    }
    break;
  case ToolBarChoice::Menu:
    if (side)
      s.toolBarSize = *side;
    s.toolMenu = 1;
    break;
  case ToolBarChoice::None:
    break;
  }
}

void configureToolBarSize(UserSettingsRecord& s, std::optional<int> side, int n, const ToolBarFrameMetrics& frame)
{
  if (s.swpTool.cx == 0 || !side)
    return;
  const int size = *side;
  // The old size tells the layout, so it is compared before either measure is overwritten.
  if (s.swpTool.cx > s.swpTool.cy) {
    s.toolBarSize = size;
    s.swpTool.cy = size + 2 * frame.borderHeight + frame.titleBarHeight;
    s.swpTool.cx = size * n + 2 * frame.borderWidth;
  } else {
    s.swpTool.cx = size + 2 * frame.borderWidth;
    s.swpTool.cy = size * n + 2 * frame.borderHeight + frame.titleBarHeight;
  }
}
