#include <gtest/gtest.h>

#include "app/frame_rect.h"

namespace {

TEST(FrameRect, StoredPlaceCountsFromTheBottomLeftOfTheScreen)
{
  // The defaults (0, 60), 635 x 420 on a screen 1024 high: the frame's bottom is 60 above the
  // screen's bottom edge, its top at 1024 - 60 - 420.
  const struct {
    StoredFramePlace stored;
    int screenHeight;
    FrameRect frame;
  } cases[] = {
      {{0, 60, 635, 420}, 1024, {0, 544, 635, 420}},
      {{100, 0, 300, 200}, 600, {100, 400, 300, 200}},
      {{-20, 700, 300, 200}, 600, {-20, -300, 300, 200}},
  };
  for (const auto& c : cases) {
    // The y is screen height less stored y less frame height, and the same sum undoes itself: 600
    // - 700 - 200 = -300 and 600 + 300 - 200 = 700. Neither direction clamps, so a place off the
    // screen survives.
    EXPECT_EQ(frameFromStored(c.stored, c.screenHeight), c.frame) << c.stored.x << "," << c.stored.y;
    EXPECT_EQ(storedFromFrame(c.frame, c.screenHeight), c.stored) << c.stored.x << "," << c.stored.y;
  }
}

TEST(FrameRect, FrameOffTheAvailableAreaComesBackOntoIt)
{
  // The available area of a 1280 x 1024 screen with a panel of 30 at its top.
  const FrameRect area{0, 30, 1280, 994};
  const struct {
    const char* what;
    FrameRect frame;
    FrameRect expected;
  } cases[] = {
      {"inside stays", {0, 544, 635, 420}, {0, 544, 635, 420}},
      {"touching every edge stays", {0, 30, 1280, 994}, {0, 30, 1280, 994}},
      {"right of the screen", {3000, 100, 600, 400}, {680, 100, 600, 400}},
      {"left of the screen", {-2000, 100, 600, 400}, {0, 100, 600, 400}},
      {"title bar under the panel", {40, 10, 600, 400}, {40, 30, 600, 400}},
      {"below the screen", {40, 2000, 600, 400}, {40, 624, 600, 400}},
      {"partly off to the right", {1000, 100, 600, 400}, {680, 100, 600, 400}},
      {"larger than the area", {-50, -50, 2000, 1500}, {0, 30, 1280, 994}},
      {"wider only", {200, 100, 1500, 400}, {0, 100, 1280, 400}},
      // A profile's Window="0,0,-5,0" on this screen: no size, its top at the screen's bottom.
      {"no size, below the screen", {0, 1024, -5, 0}, {0, 904, 160, 120}},
      {"too small to use", {10, 40, 20, 30}, {10, 40, 160, 120}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bringOnScreen(c.frame, area), c.expected) << c.what;
}

TEST(FrameRect, AnAreaOfNoSizeLeavesTheFrame)
{
  // Fitting into an area without size would shrink the frame to nothing, so it must come back
  // untouched.
  EXPECT_EQ(bringOnScreen({3000, 100, 600, 400}, {0, 0, 0, 0}), (FrameRect{3000, 100, 600, 400}));
}

} // namespace
