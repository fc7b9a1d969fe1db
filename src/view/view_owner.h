#pragma once
// What a view window asks of the program it lives in: message boxes owned by the main window,
// the modal "has been modified !" prompt and opening another file. The main window implements
// it and registers itself; tests register a fake.

#include <string>

class ViewOwner {
public:
  virtual ~ViewOwner() = default;

  // An information box with OK.
  virtual void infoBox(const std::string& text, const std::string& title) = 0;
  // The modal "has been modified !" prompt for `name`: PromptCancel (222) or PromptContinue (223).
  virtual int askModified(const std::string& name) = 0;
  // The compile's prompt for the modified view in `slotIndex`, with SAVE: true to go on.
  virtual bool confirmCompile(int slotIndex) = 0;
  // Opens a file in a new view, with the wait pointer shown while it loads.
  virtual void openFile(const std::string& fileName, int language) = 0;
  // The Compile dialog for the view of slot `slotIndex`.
  virtual void openCompileDialog(int slotIndex) = 0;
  // The cross-reference dialog of the isolated label for the view of slot `slotIndex`.
  virtual void openXrefDialog(int slotIndex) = 0;
  // The Structure dialog for the view of slot `slotIndex`, its structure recorded first when it
  // has none.
  virtual void openStructureDialog(int slotIndex) = 0;
  // The Edit Line and Save File dialogs, which act on ActiveView.
  virtual void openEditLineDialog() = 0;
  virtual void openSaveFileDialog() = 0;
};

// The registered owner; null when there is none (a view then shows nothing and opens nothing).
ViewOwner* viewOwner();
void setViewOwner(ViewOwner* owner);
