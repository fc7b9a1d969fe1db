#pragma once
// Where new views go inside the main client, in its coordinates (pixels, origin bottom left).

#include "settings/window_handle.h"

struct LayoutState {
  int ClientWidth = 0;
  int ClientHeight = 0;
  int ChildWidth = 500;
  int ChildHeight = 300;
  int CascadeX = 0;
  int CascadeY = 0;
  int CascadeStep = 35;  // sizing border 5 + title bar 30
  int ArrangeMode = 0;   // 0 cascade, 1 tile
  WindowHandle ActiveView = nullptr;  // client of the view that last got the focus
};

extern LayoutState Layout;

void resetLayout();

// Layout after the main client got its size at start: the first view goes to the top left.
void startLayout(int clientWidth, int clientHeight);

// Moves the cascade position on after a view was placed there: down and right by one step,
// never below 0 and never so far right that the next view would leave the client area.
void advanceCascade();
