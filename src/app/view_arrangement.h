#pragma once
// Where cascading and tiling put the views, and what a new size of the main client does to the
// layout state. Everything is in the client's coordinates (pixels, origin bottom left).

#include <vector>

struct FramePlacement {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const FramePlacement&) const = default;
};

struct TileShape {
  int columns = 0;
  int rows = 0;
  bool operator==(const TileShape&) const = default;
};

// Columns and rows for tiling `views` views (1 to 16); {0, 0} for none, 16's shape beyond 16.
TileShape tileShape(int views);

// The main client got the size (width, height): the size new views get, the cascade start at
// the top left, and the client width.
void sizeLayout(int clientWidth, int clientHeight);

// Cascade of `views` views from the top left, one step down and right each, in slot order.
// Sets `ArrangeMode` to cascade and leaves `CascadeX`/`CascadeY` where the next new view goes.
// The position is kept inside the client after every step, as for a newly opened view, so that
// no title bar is pushed out of reach when more views are open than fit.
std::vector<FramePlacement> cascadePlacements(int views, int clientWidth, int clientHeight);

// Tiles for `views` views, row by row from the top left, in slot order; the tiles of the last
// row that have no view stay empty. Sets `ArrangeMode` to tile.
std::vector<FramePlacement> tilePlacements(int views, int clientWidth, int clientHeight);

// After Close All: cascade mode, and new views start at the top left again.
void resetCascadeAfterCloseAll(int clientHeight);
