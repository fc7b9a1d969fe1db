#pragma once
// What the view logic asks of the window it lives in. The view widget implements it; tests fake it.
// Coordinates are the view's own: pixels, origin at the bottom left of the window, y growing up.

#include <optional>
#include <string>

#include "settings/window_handle.h"
#include "view/view_metrics.h"

// A rectangle in view coordinates; left and bottom inclusive, right and top exclusive.
struct ViewRect {
  int left = 0;
  int bottom = 0;
  int right = 0;
  int top = 0;

  bool empty() const { return right <= left || top <= bottom; }
  bool operator==(const ViewRect&) const = default;
};

enum class ViewPointer { Arrow, Wait, Drag };

class ViewHost {
public:
  virtual ~ViewHost() = default;

  // The window's size in pixels (the text area, without scroll bars).
  virtual int windowWidth() const = 0;
  virtual int windowHeight() const = 0;

  virtual void invalidate(const ViewRect& rect) = 0;
  virtual void invalidateAll() = 0;
  // The cursor moved and nothing else changed: the one-pixel strip at the bottom edge is
  // repainted, which re-creates the caret at its new place. A window that draws the caret into
  // its pixels repaints the caret's old and new places instead.
  virtual void invalidateCursorStrip() { invalidate({0, 0, windowWidth(), 1}); }
  // Moves the pixels inside `area` by (dx, dy), y up; what the move uncovers is repainted.
  virtual void scrollPixels(int dx, int dy, const ViewRect& area) = 0;

  virtual void setVerticalScrollBar(int position, int first, int last) = 0;
  virtual void setHorizontalScrollBar(int position, int first, int last) = 0;

  virtual void captureMouse(bool on) = 0;
  virtual void setPointer(ViewPointer pointer) = 0;
  // Brings the view's frame to the front and gives the view the focus.
  virtual void activateFrame() = 0;
  // Brings the frame of the view whose client is `client` (this one or another) to the front,
  // gives it the focus and repaints it whole: going back to a place navigation came from. A
  // window that knows of no other views does nothing.
  virtual void showView(WindowHandle client) {}

  // An information box with OK, owned by the main window.
  virtual void showMessage(const std::string& text, const std::string& title) = 0;
  // The modal "has been modified !" prompt for `name`; PromptCancel (222) keeps things as they are.
  virtual int askModified(const std::string& name) = 0;
  // Before a compile of the view's modified document: the prompt with SAVE as its default; true
  // to go on (SAVE having saved the view first), false for CANCEL or a save that failed.
  virtual bool confirmCompile(const std::string& name) { return askModified(name) != 222; }
  // The view frame's title, at most `maxLength` characters.
  virtual std::string frameTitle(int maxLength) const = 0;

  // Opens a file in a new view, as the main window opens one, with the wait pointer shown.
  virtual void openFile(const std::string& fileName, int language) = 0;
  // Ctrl+Shift+c: the Compile dialog for this view, which the tools open.
  virtual void openCompileDialog() = 0;
  // Ctrl+x: the cross-reference dialog of the isolated label for this view.
  virtual void openXrefDialog() = 0;
  // Ctrl+s in a view of a built-in language: the Structure dialog for this view. A window that
  // has no dialogs to open does nothing.
  virtual void openStructureDialog() {}
  // Ctrl+e and Ctrl+click: the Edit Line dialog on the active view's record; Ctrl+Shift+s: the
  // Save File dialog for the active view. A window that has no dialogs to open does nothing.
  virtual void openEditLineDialog() {}
  virtual void openSaveFileDialog() {}
  // Ctrl+w: closes the view's frame, asking first when the document is modified, as closing it
  // by its title bar does. A window that has no frame does nothing.
  virtual void closeView() {}

  // The clipboard, which other programs share. Its text goes over as record bytes with lines
  // ended by CR LF. False when the clipboard could not be had; nothing else changed then.
  virtual bool setClipboardText(const std::string& bytes) = 0;
  // `text` receives the clipboard's text, or nothing when it holds none. False when the
  // clipboard could not be had.
  virtual bool clipboardText(std::optional<std::string>& text) = 0;
};

// The view's geometry at the window's present size.
inline ViewMetrics metricsOf(const ViewHost& host)
{
  return currentViewMetrics(host.windowWidth(), host.windowHeight());
}
