#pragma once
// What the tool commands ask of the windows around them: the active view's window, the main
// client's size and the view frames' placement, message boxes, the dialogs that other parts of
// the program open, and the redraw of the tool bar's own buttons. The tool bar implements it;
// tests fake it.

#include <string>

#include "settings/window_handle.h"
#include "tools/tool_bar_layout.h"

class ViewHost;

class ToolCommandHost {
public:
  virtual ~ToolCommandHost() = default;

  // The window of the view whose client is `client`; null when it is no view.
  virtual ViewHost* viewHostOf(WindowHandle client) = 0;
  virtual int clientWidth() const = 0;
  virtual int clientHeight() const = 0;
  virtual ToolSystemValues systemValues() const = 0;
  // Puts a view frame at (x, y) (main client coordinates, origin bottom left) with the size
  // given, restored and shown; activated too when asked.
  virtual void placeFrame(WindowHandle frame, int x, int y, int width, int height, bool activate) = 0;
  virtual std::string frameTitle(WindowHandle frame, int maxLength) = 0;
  // An information box with OK, owned by the main window.
  virtual void infoBox(const std::string& text, const std::string& title) = 0;
  // The modal "has been modified !" prompt: 222 (CANCEL) or 223.
  virtual int askModified(const std::string& name) = 0;
  // The compile's prompt for the modified view in `slotIndex`, with SAVE: true to go on.
  virtual bool confirmCompile(int slotIndex) = 0;
  // The Options menu's check marks follow the settings again.
  virtual void optionChecksChanged() = 0;
  // Button or item `commandId` of the tool bar window and the tool menu shows its present state.
  virtual void redrawToolButton(int commandId) = 0;
  virtual void openStructureDialog(int slotIndex) = 0;
  virtual void openXrefDialog() = 0;
  virtual void openEditLineDialog() = 0;
  virtual void openSaveFileDialog() = 0;
  virtual void openCompileDialog(int slotIndex) = 0;
};
