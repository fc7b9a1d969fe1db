/*
 * Picks colour components out by shifts of 16, 8 and 0 bits, and scales between components and
 * pixels with opposite roundings, so that on a shaft of 255 pixels or more a component reads back
 * unchanged.
 */
#include "tools/configure_slider.h"

namespace {

int shift(ColourComponent which)
{
  switch (which) {
  case ColourComponent::Red: return 16;
  case ColourComponent::Green: return 8;
  case ColourComponent::Blue: return 0;
  }
  return 0;
}

} // namespace

int colourComponent(uint32_t colour, ColourComponent which)
{
  return static_cast<int>((colour >> shift(which)) & 0xFF);
}

uint32_t withColourComponent(uint32_t colour, ColourComponent which, int value)
{
  const uint32_t mask = 0xFFu << shift(which);
  return (colour & ~mask) | ((static_cast<uint32_t>(value) & 0xFF) << shift(which));
}

int sliderArmPosition(int range, int component)
{
  // Adding 254 makes the division round up: on 100 pixels, 128 gives 13054 / 255 = 51, which
  // sliderComponent() reads back as 130.
  return (range * component + 254) / 255;
}

int sliderComponent(int position, int range)
{
  // A shaft without width would otherwise divide by zero.
  if (range <= 0)
    return 0;
  return position * 255 / range;
}
