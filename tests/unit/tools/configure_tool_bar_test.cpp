/*
 * Checks the editing of the tool bar's buttons and the sizes that follow from them. Edits go to a
 * copy of the button table, which holds up to 18 buttons without gaps. The size tests start from a
 * settings record and a fixed set of frame measures, and check the window size worked out from
 * button size and count, as well as the text the size field shows for a saved window.
 */
#include <gtest/gtest.h>

#include "settings/user_settings.h"
#include "tools/configure_tool_bar_copy.h"
#include "tools/configure_tool_bar_size.h"

namespace {

// Value initialisation zeroes the entries, and a command id of 0 marks an empty one, so the copy
// starts with no buttons.
ToolButtonTable emptyTable()
{
  ToolButtonTable table{};
  return table;
}

TEST(ConfigureToolBarCopy, AddUpToEighteenAndDelete)
{
  ConfigureToolBarCopy copy(emptyTable());
  EXPECT_FALSE(copy.canDelete());
  // Seventeen buttons leave one place free, so the next add must succeed and the one after it must
  // fail.
  for (int i = 0; i < 17; ++i)
    ASSERT_TRUE(copy.add(0));  // the same button as often as wanted
  EXPECT_TRUE(copy.canAdd());
  ASSERT_TRUE(copy.add(5));
  EXPECT_EQ(copy.count(), 18);
  EXPECT_FALSE(copy.canAdd());
  EXPECT_FALSE(copy.add(1));
  EXPECT_EQ(copy.buttons()[17].commandId, ToolButtonCatalogue[5].commandId);
  ASSERT_TRUE(copy.remove(3));
  EXPECT_EQ(copy.count(), 17);
  EXPECT_TRUE(copy.canAdd());
  // Removing button 3 moves the last button from place 17 to 16. Place 17 is then past the end, so
  // removing it is refused.
  EXPECT_EQ(copy.buttons()[16].commandId, ToolButtonCatalogue[5].commandId);
  EXPECT_FALSE(copy.remove(17));
}

TEST(ConfigureToolBarCopy, DeleteMovesTheRestUp)
{
  ConfigureToolBarCopy copy(ToolButtonCatalogue);
  ASSERT_TRUE(copy.remove(0));
  EXPECT_EQ(copy.count(), 17);
  EXPECT_EQ(copy.buttons()[0].commandId, ToolButtonCatalogue[1].commandId);
  EXPECT_EQ(copy.buttons()[16].commandId, ToolButtonCatalogue[17].commandId);
  EXPECT_FALSE(copy.holdsPicture(ToolButtonCatalogue[0].bitmapId));
  EXPECT_TRUE(copy.holdsPicture(ToolButtonCatalogue[1].bitmapId));

  ConfigureToolBarCopy one(emptyTable());
  ASSERT_TRUE(one.add(2));
  ASSERT_TRUE(one.remove(0));
  EXPECT_FALSE(one.canDelete());
  EXPECT_FALSE(one.holdsPicture(ToolButtonCatalogue[2].bitmapId));
}

// The border is 3 wide at the sides and 4 at top and bottom, and the title takes 20.
constexpr ToolBarFrameMetrics Frame{3, 4, 20};

TEST(ConfigureToolBarSize, LayoutButtonsSizeTheWindow)
{
  UserSettingsRecord s;
  // Ten buttons of 30 make a row of 300, so the window is 306 wide and 56 high. The side border of
  // 3 is counted in both directions here, while configureToolBarSize counts 4 in the height.
  chooseToolBarLayout(s, ToolBarChoice::Horizontal, 30, 10, Frame);
  EXPECT_EQ(s.toolMenu, 0);
  EXPECT_EQ(s.toolBarSize, 30);
  EXPECT_EQ(s.swpTool.cx, 300 + 2 * 3);
  EXPECT_EQ(s.swpTool.cy, 30 + 2 * 3 + 20);

  chooseToolBarLayout(s, ToolBarChoice::Vertical, 25, 4, Frame);
  EXPECT_EQ(s.swpTool.cx, 25 + 2 * 3);
  EXPECT_EQ(s.swpTool.cy, 100 + 2 * 3 + 20);

  chooseToolBarLayout(s, ToolBarChoice::Menu, std::nullopt, 4, Frame);
  EXPECT_EQ(s.toolMenu, 1);
  EXPECT_EQ(s.toolBarSize, 25);  // an empty field leaves the sizes
  EXPECT_EQ(s.swpTool.cx, 31);
}

TEST(ConfigureToolBarSize, ConfigureKeepsTheSavedOrientation)
{
  // The saved window being wider than high makes it a row, and the 50 x 300 one below makes a
  // column.
  UserSettingsRecord s;  // 400 x 74: a row
  configureToolBarSize(s, 30, 10, Frame);
  EXPECT_EQ(s.toolBarSize, 30);
  EXPECT_EQ(s.swpTool.cx, 300 + 2 * 3);
  EXPECT_EQ(s.swpTool.cy, 30 + 2 * 4 + 20);

  UserSettingsRecord column;
  column.swpTool.cx = 50;
  column.swpTool.cy = 300;
  configureToolBarSize(column, 30, 5, Frame);
  EXPECT_EQ(column.swpTool.cx, 30 + 2 * 3);
  EXPECT_EQ(column.swpTool.cy, 150 + 2 * 4 + 20);

  // A saved width of 0 means there is no saved window, so neither the height nor the button size
  // is changed.
  UserSettingsRecord none;
  none.swpTool.cx = 0;
  configureToolBarSize(none, 30, 5, Frame);
  EXPECT_EQ(none.swpTool.cy, 74);
  EXPECT_EQ(none.toolBarSize, 40);
}

TEST(ConfigureToolBarSize, SizeFieldShowsTheSavedLayout)
{
  UserSettingsRecord s;
  // The menu setting is looked at before the window's shape, and the field then shows the stored
  // button size padded to three digits.
  EXPECT_EQ(toolBarSizeField(s, Frame).layout, ToolBarChoice::Menu);
  EXPECT_EQ(toolBarSizeField(s, Frame).text, "040");
  s.toolMenu = 0;
  EXPECT_EQ(toolBarSizeField(s, Frame).layout, ToolBarChoice::Horizontal);
  EXPECT_EQ(toolBarSizeField(s, Frame).text, "046");  // 74 - 20 - 2 x 4
  s.swpTool.cx = 50;
  EXPECT_EQ(toolBarSizeField(s, Frame).layout, ToolBarChoice::Vertical);
  EXPECT_EQ(toolBarSizeField(s, Frame).text, "044");  // 50 - 2 x 3
  s.swpTool.cx = 0;
  EXPECT_EQ(toolBarSizeField(s, Frame).layout, ToolBarChoice::None);
  EXPECT_EQ(toolBarSizeField(s, Frame).text, "");
  // An empty field has no value, which chooseToolBarLayout takes as leaving the sizes alone.
  EXPECT_EQ(sizeFieldValue(""), std::nullopt);
  EXPECT_EQ(sizeFieldValue("030"), 30);
}

} // namespace
