#pragma once
// The main frame's place on the screen: the stored settings count from the bottom left of the
// screen with y going up, the window system from the top left with y going down. Both describe the
// whole frame (title bar and border included) as the window manager shows it.

#include <cstdint>

struct FrameRect {
  int x = 0;  // left edge, from the left of the screen
  int y = 0;  // top edge, from the top of the screen
  int width = 0;
  int height = 0;
  bool operator==(const FrameRect&) const = default;
};

// "Main_x", "Main_y", "Main_w", "Main_h" as they are stored.
struct StoredFramePlace {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  bool operator==(const StoredFramePlace&) const = default;
};

// The frame the stored place describes on a screen `screenHeight` pixels high, and back.
FrameRect frameFromStored(const StoredFramePlace& stored, int screenHeight);
StoredFramePlace storedFromFrame(const FrameRect& frame, int screenHeight);

// The smallest frame whose title bar and menus can be used.
constexpr int MinimumFrameWidth = 160;
constexpr int MinimumFrameHeight = 120;

// A frame that does not lie wholly inside `available` (the screen without its panels) is brought
// back into it: grown to the minimum size where it is smaller, shrunk to the area where it is
// larger, then moved in by the least distance, so that its title bar and menus can be reached. A
// frame already inside is left as it is.
FrameRect bringOnScreen(FrameRect frame, const FrameRect& available);
