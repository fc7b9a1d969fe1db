#pragma once
// One tool bar button as it is kept in the user profile, and the catalogue of every button.

#include <array>
#include <cstdint>

// 40 bytes in this layout, so that the 18 rows store as the 720-byte "ToolButtons" value.
struct ToolButton {
  int32_t commandId;   // 871-888; 0 ends a list
  int32_t bitmapId;    // picture resource
  uint32_t buttonWindow;  // run-time only, stored as 0
  uint32_t pictureHandle; // run-time only, stored as 0
  char text[24];       // NUL-terminated name
};
static_assert(sizeof(ToolButton) == 40);

constexpr int ToolButtonRows = 18;
using ToolButtonTable = std::array<ToolButton, ToolButtonRows>;

// Every available button in catalogue order; the default tool bar is the whole catalogue.
extern const ToolButtonTable ToolButtonCatalogue;
