#pragma once
// What opening, listing and closing views ask of the window system. The main window implements
// it; tests fake it.

#include <string>

#include "document/view_slot.h"

// Answers of the "has been modified !" prompt.
constexpr int PromptCancel = 222;
constexpr int PromptContinue = 223;
// SAVE, offered where the caller can save the document before it goes on.
constexpr int PromptSave = 226;

class DocumentHost {
public:
  virtual ~DocumentHost() = default;

  virtual void errorBox(const std::string& text, const std::string& title) = 0;
  virtual void infoBox(const std::string& text, const std::string& title) = 0;
  // Warning icon with OK.
  virtual void warningBox(const std::string& text, const std::string& title) = 0;
  // The modal "has been modified !" prompt for `name`: PromptCancel or PromptContinue.
  virtual int askModified(const std::string& name) = 0;
  // The same prompt with SAVE as well, its default: PromptSave, PromptContinue or PromptCancel.
  // A host with no such prompt asks without it.
  virtual int askModifiedOrSave(const std::string& name) { return askModified(name); }
  // A modal question with Yes and No, owned by the main window; true for Yes. A host that cannot
  // ask answers No, so that nothing is done that the user was not asked about.
  virtual bool askYesNo(const std::string& text, const std::string& title) { return false; }

  // Creates the invisible frame and client of a view for slot `slotIndex` and stores both
  // handles in the slot; false on failure.
  virtual bool createViewFrame(int slotIndex) = 0;
  virtual void setFrameTitle(WindowHandle frame, const std::string& title) = 0;
  virtual std::string frameTitle(WindowHandle frame) = 0;
  // Places the frame at (x, y) with size (width, height), in the main client's coordinates
  // (origin bottom left), then shows and activates it.
  virtual void placeFrame(WindowHandle frame, int x, int y, int width, int height) = 0;
  // Asks the view's frame to close, as the user closing it would (the prompt may keep it open).
  virtual void closeFrame(WindowHandle frame) = 0;
  // Destroys the frame; the caller has already released the slot.
  virtual void destroyFrame(WindowHandle frame) = 0;

  // The Window menu's items 806 to 811.
  virtual bool windowMenuHasItem(int id) = 0;
  virtual void appendWindowMenuItem(int id, const std::string& title) = 0;
  virtual void removeWindowMenuItem(int id) = 0;

  // The wait pointer while a file named by an include statement loads; none where there is no
  // pointer.
  virtual void showWaitPointer(bool on) {}
};
