#pragma once
// The size arithmetic of the Tool bar page: what its Size field shows for the saved layout, and
// the tool bar window's saved size each layout button and Configure make of it.

#include <optional>
#include <string>

#include "settings/user_settings.h"

// The frame measures the tool bar window is sized with.
struct ToolBarFrameMetrics {
  int borderWidth = 1;
  int borderHeight = 1;
  int titleBarHeight = 0;
};

enum class ToolBarChoice { None, Horizontal, Vertical, Menu };

struct ToolBarSizeField {
  ToolBarChoice layout = ToolBarChoice::None;
  std::string text;  // "%3.3ld", empty without a layout
};

// What the page shows when it is created: the Menu layout with the button side, else the layout
// of the saved window (horizontal when wider than high) with its side. Nothing with a saved
// width of 0.
ToolBarSizeField toolBarSizeField(const UserSettingsRecord& settings, const ToolBarFrameMetrics& frame);

// The number in the Size field, or nothing when it is empty.
std::optional<int> sizeFieldValue(const std::string& text);

// The smallest button side the Size field gives; a smaller number gives this one.
constexpr int ToolBarSideMin = 8;

// The largest side with which `layout` shows all `buttons` buttons on a screen of `screenWidth`
// x `screenHeight`: the tool bar window whole on the screen; the tool menu, whose strip takes
// as many rows as it needs, in at most a quarter of the screen's height.
int toolBarSideMax(ToolBarChoice layout, int buttons, int screenWidth, int screenHeight,
                   const ToolBarFrameMetrics& frame);
// The Size field's number brought between ToolBarSideMin and `max`; nothing stays nothing.
std::optional<int> boundedSide(std::optional<int> side, int max);
// The Size field's text for a side ("%3.3ld").
std::string sizeFieldText(int side);

// A layout button: sets the Menu-layout flag and, with a Size given, the button side and the
// saved window size for `buttons` buttons.
void chooseToolBarLayout(UserSettingsRecord& settings, ToolBarChoice layout, std::optional<int> side, int buttons,
                         const ToolBarFrameMetrics& frame);

// Configure: with a saved width and a Size given, the button side and the saved window size
// for the layout the saved size already has.
void configureToolBarSize(UserSettingsRecord& settings, std::optional<int> side, int buttons,
                          const ToolBarFrameMetrics& frame);
