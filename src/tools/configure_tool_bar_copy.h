#pragma once
// The Tool bar page's working copy of the tool bar buttons, edited by Add and Delete until
// Configure puts it in force. The first entry with command id 0 ends it.

#include "settings/tool_button.h"

class ConfigureToolBarCopy {
public:
  explicit ConfigureToolBarCopy(const ToolButtonTable& buttons);

  const ToolButtonTable& buttons() const { return m_buttons; }
  int count() const;
  // Whether a button of the same picture is on the bar already (the catalogue shows it
  // half-toned).
  bool holdsPicture(int bitmapId) const;

  // Appends catalogue entry `catalogueIndex`; false when the copy is full or the index is out of
  // range. The same button may be added more than once.
  bool add(int catalogueIndex);
  // Removes entry `index` and moves the rest up; false when there is no such entry.
  bool remove(int index);

  bool canAdd() const { return count() < ToolButtonRows; }
  bool canDelete() const { return count() > 0; }

private:
  ToolButtonTable m_buttons;
};
