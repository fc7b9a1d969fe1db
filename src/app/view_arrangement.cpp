/*
 * Computes frame rectangles for cascading and tiling from the client's size and keeps the shared
 * Layout state in step. Sizing the layout sets the child size that later cascades and new views
 * use, so it has to run before them. Cascading moves the shared cascade position along, while
 * tiling only records its mode and works with local coordinates.
 */
#include "app/view_arrangement.h"

#include <algorithm>

#include "settings/layout_state.h"

namespace {

// The sizing border (5) and the title bar (30) of a view frame: each cascaded view shows the
// title bar of the one behind it.
constexpr int SizingBorderHeight = 5;
constexpr int TitleBarHeight = 30;

constexpr TileShape TileTable[16] = {
    {1, 1}, {2, 1}, {2, 2}, {2, 2}, {3, 2}, {3, 2}, {3, 3}, {3, 3},
    {3, 3}, {4, 3}, {4, 3}, {4, 3}, {4, 4}, {4, 4}, {4, 4}, {4, 4},
};

} // namespace

TileShape tileShape(int views)
{
  if (views <= 0)
    return {};
  return TileTable[std::min(views, 16) - 1];
}

void sizeLayout(int clientWidth, int clientHeight)
{
  // For a client of 800 by 500 this gives a height of min(400, 375) = 375, a width of min(600,
  // 666) = 600 and a cascade start at y 125.
  Layout.ChildHeight = std::min(400, 3 * clientHeight / 4);
  Layout.ChildWidth = std::min(600, 5 * clientWidth / 6);
  Layout.CascadeY = clientHeight - Layout.ChildHeight;
  Layout.CascadeX = 0;
  Layout.ClientWidth = clientWidth;
  Layout.ClientHeight = clientHeight;
}

std::vector<FramePlacement> cascadePlacements(int views, int clientWidth, int clientHeight)
{
  Layout.ArrangeMode = 0;
  Layout.CascadeStep = SizingBorderHeight + TitleBarHeight;
  Layout.ClientWidth = clientWidth;
  Layout.ClientHeight = clientHeight;
  Layout.CascadeY = clientHeight - Layout.ChildHeight;
  Layout.CascadeX = 0;
  std::vector<FramePlacement> placements;
  placements.reserve(static_cast<size_t>(std::max(views, 0)));
  for (int i = 0; i < views; ++i) {
    // Stored before the position advances, so the position left after the loop is the next new
    // view's.
    placements.push_back({Layout.CascadeX, Layout.CascadeY, Layout.ChildWidth, Layout.ChildHeight});
    advanceCascade();
  }
  return placements;
}

std::vector<FramePlacement> tilePlacements(int views, int clientWidth, int clientHeight)
{
  Layout.ArrangeMode = 1;
  std::vector<FramePlacement> placements;
  const TileShape shape = tileShape(views);
  if (shape.columns == 0)
    return placements;
  const int width = clientWidth / shape.columns;
  const int height = clientHeight / shape.rows;
  int x = 0;
  int y = clientHeight - height;
  for (int i = 0; i < views; ++i) {
    placements.push_back({x, y, width, height});
    x += width;
    // Compared with the tiled width, not the client's: 1000 pixels in 3 columns give tiles of 333,
    // and x = 999 must wrap although it is below 1000.
    if (x >= width * shape.columns) {
      x = 0;
      y -= height;
    }
  }
  return placements;
}

void resetCascadeAfterCloseAll(int clientHeight)
{
  Layout.ArrangeMode = 0;
  Layout.CascadeY = clientHeight - Layout.ChildHeight;
  Layout.CascadeX = 0;
}
