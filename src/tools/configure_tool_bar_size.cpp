/*
 * Converts between the side of a tool button and the outer size of the tool bar window, frame and
 * title bar included. toolBarSizeField() goes from window to side; chooseToolBarLayout() and
 * configureToolBarSize() go from side to window, with the side multiplied by the button count
 * along the bar's length. They change only the settings record passed in, so saving it is left to
 * the caller.
 */
#include "tools/configure_tool_bar_size.h"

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
  // Tested before the width, so the Menu layout shows its side even when no window size is saved.
  if (s.toolMenu)
    return {ToolBarChoice::Menu, threeDigits(s.toolBarSize)};
  if (s.swpTool.cx == 0)
    return {};
  // A window 184 wide and 54 high, with borders of 2 and a title bar of 20, gives 54 - 20 - 4 =
  // 30, shown as "030".
  if (s.swpTool.cx > s.swpTool.cy)
    return {ToolBarChoice::Horizontal, threeDigits(s.swpTool.cy - frame.titleBarHeight - 2 * frame.borderHeight)};
  // Equal width and height also end up here, as vertical.
  return {ToolBarChoice::Vertical, threeDigits(s.swpTool.cx - 2 * frame.borderWidth)};
}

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
    if (side) {
      s.toolBarSize = *side;
      // Side 30 with 6 buttons, borders of 2 and a title bar of 20 gives a height of 4 + 30 + 20 =
      // 54 and a width of 180 + 4 = 184.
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
  // The saved window size is left as it is, so it is still there when another layout is chosen
  // without a Size.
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
  // The layout is read from the old extents before either is overwritten.
  if (s.swpTool.cx > s.swpTool.cy) {
    s.toolBarSize = size;
    s.swpTool.cy = size + 2 * frame.borderHeight + frame.titleBarHeight;
    s.swpTool.cx = size * n + 2 * frame.borderWidth;
  } else {
    s.swpTool.cx = size + 2 * frame.borderWidth;
    s.swpTool.cy = size * n + 2 * frame.borderHeight + frame.titleBarHeight;
  }
}
