/*
 * Checks the arithmetic that places child windows as tiles or as a cascade. The functions share
 * the global Layout: sizeLayout sets the child size and the cascade start, cascadePlacements
 * leaves there the place for the next view, and each arrangement records its mode, 1 for tiles and
 * 0 for the cascade. A frame's y is its lower edge, counted up from the bottom of the client area.
 */
#include <gtest/gtest.h>

#include "settings/layout_state.h"
#include "app/view_arrangement.h"

namespace {

class ViewArrangement : public ::testing::Test {
protected:
  // Layout outlives a test, so each one starts from the reset values.
  void SetUp() override { resetLayout(); }
};

TEST_F(ViewArrangement, TileTableGivesColumnsAndRowsForEveryCount)
{
  // Each shape has room for its count, with as many columns as rows or one more.
  const TileShape expected[17] = {{0, 0}, {1, 1}, {2, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 2}, {3, 3}, {3, 3},
                                  {3, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 4}, {4, 4}, {4, 4}, {4, 4}};
  for (int n = 0; n <= 16; ++n)
    EXPECT_EQ(tileShape(n), expected[n]) << n << " views";
}

TEST_F(ViewArrangement, FiveTilesFillTwoRowsOfThreeAndLeaveTheSixthEmpty)
{
  // Tiles are 900 / 3 = 300 wide and 601 / 2 = 300 high. The first row hangs from the top at 601 -
  // 300 = 301, so the odd pixel is left at the bottom.
  const auto tiles = tilePlacements(5, 900, 601);
  const std::vector<FramePlacement> expected = {
      {0, 301, 300, 300}, {300, 301, 300, 300}, {600, 301, 300, 300},
      {0, 1, 300, 300},   {300, 1, 300, 300},
  };
  EXPECT_EQ(tiles, expected);
  EXPECT_EQ(Layout.ArrangeMode, 1);
}

TEST_F(ViewArrangement, TilesTruncateAndNeverOverlap)
{
  // 7 views: 3 columns, 3 rows; 100 / 3 and 100 / 3 truncate to 33.
  const auto tiles = tilePlacements(7, 100, 100);
  ASSERT_EQ(tiles.size(), 7u);
  EXPECT_EQ(tiles[0], (FramePlacement{0, 67, 33, 33}));
  EXPECT_EQ(tiles[2], (FramePlacement{66, 67, 33, 33}));
  // Rows go down by one tile height: 67, 34, 1.
  EXPECT_EQ(tiles[3], (FramePlacement{0, 34, 33, 33}));
  EXPECT_EQ(tiles[6], (FramePlacement{0, 1, 33, 33}));
  EXPECT_TRUE(tilePlacements(0, 100, 100).empty());
}

TEST_F(ViewArrangement, NewClientSizeSetsTheChildSizeAndTheCascadeStart)
{
  // The rows fit five sixths of the width and three quarters of the height, truncated, with a
  // ceiling of 600 by 400: 601 gives 500 and 399 gives 299, while 1000 high would give 750 and is
  // held to 400.
  struct Case {
    int w, h, childW, childH;
  } cases[] = {{600, 400, 500, 300}, {1200, 1000, 600, 400}, {601, 399, 500, 299}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    sizeLayout(c.w, c.h);
    EXPECT_EQ(Layout.ChildWidth, c.childW) << c.w;
    EXPECT_EQ(Layout.ChildHeight, c.childH) << c.h;
    EXPECT_EQ(Layout.CascadeY, c.h - c.childH);
    EXPECT_EQ(Layout.CascadeX, 0);
    EXPECT_EQ(Layout.ClientWidth, c.w);
  }
}

TEST_F(ViewArrangement, CascadeStepsDownAndRightFromTheTopLeft)
{
  sizeLayout(600, 400);
  // Set to the tile mode so that the 0 expected below must come from the call and not from the
  // reset.
  Layout.ArrangeMode = 1;
  const auto frames = cascadePlacements(3, 600, 400);
  const std::vector<FramePlacement> expected = {{0, 100, 500, 300}, {35, 65, 500, 300}, {70, 30, 500, 300}};
  EXPECT_EQ(frames, expected);
  EXPECT_EQ(Layout.ArrangeMode, 0);
  EXPECT_EQ(Layout.CascadeX, 100 - 0);  // 105 would leave the client: 600 - 500
  EXPECT_EQ(Layout.CascadeY, 0);        // -5 would leave it at the bottom
}

TEST_F(ViewArrangement, CascadeOfMoreViewsThanFitKeepsEveryFrameAndTheNextOneInside)
{
  sizeLayout(600, 400);
  const auto frames = cascadePlacements(16, 600, 400);
  for (const FramePlacement& f : frames) {
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.x + f.width, 600);
  }
  // Once x reaches 600 - 500 = 100 and y reaches 0 both stay there, so from the fourth view on the
  // frames coincide.
  EXPECT_EQ(frames.back(), (FramePlacement{100, 0, 500, 300}));
  EXPECT_EQ(Layout.CascadeX + Layout.ChildWidth, 600);
  EXPECT_EQ(Layout.CascadeY, 0);
}

TEST_F(ViewArrangement, CloseAllStartsTheCascadeAgain)
{
  sizeLayout(600, 400);
  // Tiling sets the mode to 1 and the next two lines move the start, so the reset has three values
  // to put back.
  tilePlacements(4, 600, 400);
  Layout.CascadeX = 90;
  Layout.CascadeY = 5;
  resetCascadeAfterCloseAll(400);
  EXPECT_EQ(Layout.ArrangeMode, 0);
  EXPECT_EQ(Layout.CascadeX, 0);
  EXPECT_EQ(Layout.CascadeY, 100);
}

} // namespace
