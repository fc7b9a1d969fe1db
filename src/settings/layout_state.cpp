/*
 * Keeps the shared placement state: startLayout sets the first position from the client size, and
 * advanceCascade moves it on.
 */
#include "settings/layout_state.h"

LayoutState Layout;

void resetLayout()
{
  Layout = LayoutState{};
}

void startLayout(int clientWidth, int clientHeight)
{
  Layout.ClientWidth = clientWidth;
  Layout.ClientHeight = clientHeight;
  Layout.CascadeY = clientHeight - Layout.ChildHeight;
  Layout.CascadeX = 0;
}

void advanceCascade()
{
  // In an 800 by 600 client, (0, 300) is followed by (35, 265).
  Layout.CascadeY -= Layout.CascadeStep;
  if (Layout.CascadeY < 0)
    Layout.CascadeY = 0;
  Layout.CascadeX += Layout.CascadeStep;
  if (Layout.CascadeX + Layout.ChildWidth > Layout.ClientWidth)
    Layout.CascadeX = Layout.ClientWidth - Layout.ChildWidth;
}
