#include "app/frame_rect.h"

#include <algorithm>

FrameRect frameFromStored(const StoredFramePlace& stored, int screenHeight)
{
  return {stored.x, screenHeight - stored.y - stored.height, stored.width, stored.height};
}

StoredFramePlace storedFromFrame(const FrameRect& frame, int screenHeight)
{
  return {frame.x, screenHeight - (frame.y + frame.height), frame.width, frame.height};
}

namespace {

// One axis: the frame's start and length inside the area's start and length. A length too small
// to show a title bar and a menu (a profile's or a damaged setting's 0 or -5) takes the smallest
// that does.
void fitAxis(int& start, int& length, int areaStart, int areaLength, int minimum)
{
  length = std::min(std::max(length, minimum), areaLength);
  if (start + length > areaStart + areaLength)
    start = areaStart + areaLength - length;
  if (start < areaStart)
    start = areaStart;
}

} // namespace

FrameRect bringOnScreen(FrameRect frame, const FrameRect& available)
{
  if (available.width <= 0 || available.height <= 0)
    return frame;
  fitAxis(frame.x, frame.width, available.x, available.width, MinimumFrameWidth);
  fitAxis(frame.y, frame.height, available.y, available.height, MinimumFrameHeight);
  return frame;
}
