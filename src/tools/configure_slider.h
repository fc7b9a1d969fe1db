#pragma once
// The arithmetic of the three sliders that mix "COLOUR1": arm positions in pixels of the
// slider's shaft, colour components 0-255.

#include <cstdint>

enum class ColourComponent { Red, Green, Blue };

// The slider has eleven increments, 0 to 10; the last one is the far right end of the shaft.
constexpr int SliderLastIncrement = 10;

// The component's 8 bits of a 0x00RRGGBB colour.
int colourComponent(uint32_t colour, ColourComponent which);
// The colour with one component replaced, the other two unchanged.
uint32_t withColourComponent(uint32_t colour, ColourComponent which, int value);

// Where the arm stands for a component on a shaft of `range` pixels, rounded up so that a full
// component reaches the end.
int sliderArmPosition(int range, int component);
// The component an arm at `position` pixels of `range` gives (rounded down).
int sliderComponent(int position, int range);
