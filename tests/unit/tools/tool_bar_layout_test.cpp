// The tool bar window's button layout and the balloons' places.

#include <gtest/gtest.h>

#include "tools/tool_bar_layout.h"

namespace {

TEST(ToolBarLayout, RowOrColumnFromTheSavedSize)
{
  const ToolSystemValues v{1, 1, 30, 5};
  const ToolBarLayout row = layoutToolBar(ToolButtonCatalogue, 400, 74, 0, 0, v);
  EXPECT_TRUE(row.horizontal);
  EXPECT_EQ(row.side, 42);
  EXPECT_EQ(row.savedWidth, 2 + 18 * 42);
  EXPECT_EQ(row.savedHeight, 74);
  EXPECT_EQ(row.buttons[1].x, 1 + 42);
  EXPECT_EQ(row.buttons[1].y, 1);

  const ToolBarLayout column = layoutToolBar(ToolButtonCatalogue, 40, 400, 0, 0, v);
  EXPECT_FALSE(column.horizontal);
  EXPECT_EQ(column.side, 38);
  EXPECT_EQ(column.savedWidth, 40);
  EXPECT_EQ(column.savedHeight, 18 * 38 + 2 + 30);
  EXPECT_EQ(column.buttons.front().commandId, 871);
  EXPECT_EQ(column.buttons.front().y, 1 + 17 * 38);  // at the top, y counting up
  EXPECT_EQ(column.buttons.back().y, 1);

  // No saved size: the window's own size decides; a square one is a column.
  EXPECT_FALSE(layoutToolBar(ToolButtonCatalogue, 0, 0, 50, 50, v).horizontal);
}

TEST(ToolBarLayout, AnEmptyEntryEndsTheButtons)
{
  ToolButtonTable buttons = ToolButtonCatalogue;
  buttons[3].commandId = 0;
  EXPECT_EQ(toolButtonCount(buttons), 3);
  const ToolBarLayout row = layoutToolBar(buttons, 400, 74, 0, 0, ToolSystemValues{});
  EXPECT_EQ(row.buttons.size(), 3u);
  EXPECT_EQ(row.savedWidth, 2 + 3 * 42);
}

TEST(ToolBarLayout, BalloonsOfARow)
{
  const ToolSystemValues v;
  // 18 buttons of 42 on a bar at (100, 200), 758 x 74.
  const struct {
    int index;
    int x;
    bool tailRight;
  } cases[] = {
      {0, 100, false},
      {5, 100 + 5 * 42, false},
      {15, 100 + 598, false},         // held back so the balloon ends inside the bar
      {16, 100 + 758 - 160 - 42, true},
      {17, 100 + 758 - 160, true},   // ends at the bar's right edge
  };
  for (const auto& c : cases) {
    const BalloonPlace place = balloonForButton(c.index, 18, 42, 100, 200, 758, 74, 758, 74, v);
    EXPECT_EQ(place.x, c.x) << c.index;
    EXPECT_EQ(place.y, 274) << c.index;
    EXPECT_EQ(place.tailRight, c.tailRight) << c.index;
  }
}

TEST(ToolBarLayout, BalloonsOfAColumnGoLeftOfItAndNeverOffTheScreen)
{
  const ToolSystemValues v;
  const BalloonPlace place = balloonForButton(2, 18, 38, 500, 100, 40, 716, 40, 716, v);
  EXPECT_EQ(place.x, 500 - 38);
  EXPECT_EQ(place.y, 716 + 100 - 2 * 38 - 30);
  EXPECT_TRUE(place.tailRight);
  EXPECT_EQ(balloonForButton(2, 18, 38, 10, 100, 40, 716, 40, 716, v).x, 0);
  EXPECT_FALSE(balloonTailRight(17, 18, 758, 74, true));
}

TEST(ToolBarLayout, ToolMenuItemUnderThePointer)
{
  EXPECT_EQ(toolMenuItemAt(0, 40, 18), 0);
  EXPECT_EQ(toolMenuItemAt(79, 40, 18), 1);
  EXPECT_EQ(toolMenuItemAt(18 * 40, 40, 18), 0);
  EXPECT_EQ(toolMenuItemAt(-5, 40, 18), 0);
}

} // namespace

namespace {

TEST(ToolBarLayout, ToolMenuRowsAndTheItemUnderThePointer)
{
  // 635 pixels hold 15 items of 40: 18 take two rows, and the second row starts at item 15.
  EXPECT_EQ(toolMenuItemsPerRow(635, 40), 15);
  EXPECT_EQ(toolMenuRows(18, 635, 40), 2);
  EXPECT_EQ(toolMenuRows(18, 900, 40), 1);
  EXPECT_EQ(toolMenuRows(0, 900, 40), 1);
  const struct {
    int x, y, item;
  } cases[] = {{5, 5, 0}, {85, 5, 2}, {5, 45, 15}, {85, 45, 17}, {125, 45, 0}, {15 * 40 + 5, 5, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(toolMenuItemAt(c.x, c.y, 40, 15, 18), c.item) << c.x << "," << c.y;
}

TEST(ToolBarLayout, TheWindowKeepsItsTopLeftOnTheScreen)
{
  const ToolSystemValues v;
  EXPECT_EQ(toolBarSideLimit(false, 18, 1280, 1024, v), (1024 - 2 - 30) / 18);
  EXPECT_EQ(toolBarSideLimit(true, 18, 1280, 1024, v), (1280 - 2) / 18);
  const struct {
    int x, y, cx, cy, oldHeight, wantX, wantY;
  } cases[] = {
      {100, 500, 758, 74, 74, 100, 500},   // unchanged
      {100, 500, 40, 400, 74, 100, 174},   // taller: the top stays, the bottom goes down
      {100, 100, 40, 900, 74, 100, 0},     // too tall for the room below the top: up to the screen
      {1200, -50, 758, 74, 74, 522, 0},    // off the right and the bottom: back on
  };
  for (const auto& c : cases) {
    WindowPositionRecord saved{};
    saved.x = c.x;
    saved.y = c.y;
    saved.cx = c.cx;
    saved.cy = c.cy;
    keepToolBarOnScreen(saved, c.oldHeight, 1280, 1024);
    EXPECT_EQ(saved.x, c.wantX) << c.x;
    EXPECT_EQ(saved.y, c.wantY) << c.y;
  }
}

} // namespace
