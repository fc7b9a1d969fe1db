#pragma once
// The one executor of the tool commands 871-888, whether they come from the tool bar window or
// from the tool menu.

#include <vector>

class ToolCommandHost;

// The first commands of the tool bar.
constexpr int FirstToolCommand = 871;
constexpr int LastToolCommand = 888;

// Carries out tool command `id`; any other id does nothing. A command that needs an active view
// does nothing without one. Returns false when nothing was done.
bool RunToolCommand(ToolCommandHost& host, int id);

struct ToolFramePlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const ToolFramePlace&) const = default;
};

// The tool bar's cascade of `views` frames from the top left of a client of (width, height).
// Unlike the Window menu's cascade it leaves `CascadeX` and `CascadeY` one step past the last
// frame even when that is outside the client, where the next new view then goes.
std::vector<ToolFramePlace> toolCascadePlaces(int views, int clientWidth, int clientHeight, int step);

// The tool bar's tiling of `views` frames: rows of the tiling table's shape from the top left;
// the tiles of the last row that have no view stay empty.
std::vector<ToolFramePlace> toolTilePlaces(int views, int clientWidth, int clientHeight);
