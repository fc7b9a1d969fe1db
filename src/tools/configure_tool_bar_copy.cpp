/*
 * Edits its own copy of a fixed-size button table. The length is not stored: count() scans for the
 * first zero command id each time, and the other methods take their bounds from it.
 */
#include "tools/configure_tool_bar_copy.h"

ConfigureToolBarCopy::ConfigureToolBarCopy(const ToolButtonTable& buttons) : m_buttons(buttons) {}

int ConfigureToolBarCopy::count() const
{
  int n = 0;
  while (n < ToolButtonRows && m_buttons[n].commandId != 0)
    ++n;
  return n;
}

bool ConfigureToolBarCopy::holdsPicture(int bitmapId) const
{
  const int n = count();
  for (int i = 0; i < n; ++i)
    if (m_buttons[i].bitmapId == bitmapId)
      return true;
  return false;
}

bool ConfigureToolBarCopy::add(int catalogueIndex)
{
  const int n = count();
  if (n >= ToolButtonRows || catalogueIndex < 0 || catalogueIndex >= ToolButtonRows)
    return false;
  m_buttons[n] = ToolButtonCatalogue[catalogueIndex];
  return true;
}

bool ConfigureToolBarCopy::remove(int index)
{
  const int n = count();
  if (index < 0 || index >= n)
    return false;
  for (int k = index; k + 1 < ToolButtonRows; ++k)
    m_buttons[k] = m_buttons[k + 1];
  // In a full table no end mark moves up with the rest, and the last button would stand there
  // twice; clearing its id ends the list one entry earlier.
  m_buttons[ToolButtonRows - 1].commandId = 0;
  return true;
}
