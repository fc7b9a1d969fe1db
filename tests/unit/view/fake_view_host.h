/*
 * Replaces the window with plain public fields. The view logic calls the overrides, which store
 * their arguments or raise a counter, and a test reads the fields afterwards. Answers travel the
 * other way: a test sets the size, title, prompt answer or clipboard before the call that asks for
 * them. Nothing is drawn and no dialog opens.
 */
#pragma once
// A view window for unit tests: records what the view logic asks of it.

#include <optional>
#include <string>
#include <vector>

#include "document/document_host.h"
#include "view/view_host.h"

class FakeViewHost : public ViewHost {
public:
  struct Scroll {
    int dx, dy;
    ViewRect area;
  };
  int width = 806;   // 100 columns of 8 after the margin of 6
  int height = 140;  // 10 rows of 14
  std::vector<ViewRect> invalidated;
  // Counted apart from the rectangles, so a test can tell a full repaint from a band that happens
  // to be as large.
  int wholeInvalidations = 0;
  std::vector<Scroll> scrolls;
  // -1 shows that the scroll bar has not been set yet.
  int vbarPosition = -1, vbarFirst = -1, vbarLast = -1;
  int hbarPosition = -1, hbarSets = 0;
  bool captured = false;
  ViewPointer pointer = ViewPointer::Arrow;
  // Every pointer in order, where the field above keeps just the latest.
  std::vector<ViewPointer> pointers;
  int activations = 0;
  std::vector<std::string> messages;  // "text|title"
  std::vector<std::string> prompts;
  int promptAnswer = PromptContinue;
  std::string title = "SAMPLE.A37";
  std::vector<std::pair<std::string, int>> opened;

  int windowWidth() const override { return width; }
  int windowHeight() const override { return height; }
  void invalidate(const ViewRect& rect) override { invalidated.push_back(rect); }
  void invalidateAll() override { ++wholeInvalidations; }
  void scrollPixels(int dx, int dy, const ViewRect& area) override { scrolls.push_back({dx, dy, area}); }
  void setVerticalScrollBar(int position, int first, int last) override
  {
    vbarPosition = position;
    vbarFirst = first;
    vbarLast = last;
  }
  // Only the position is kept; the range is dropped.
  void setHorizontalScrollBar(int position, int, int) override
  {
    hbarPosition = position;
    ++hbarSets;
  }
  void captureMouse(bool on) override { captured = on; }
  void setPointer(ViewPointer p) override
  {
    pointer = p;
    pointers.push_back(p);
  }
  void activateFrame() override { ++activations; }
  // Text and title become one string, so a message with an empty title ends in the bar, as in "Too
  // many records.|".
  void showMessage(const std::string& text, const std::string& t) override { messages.push_back(text + "|" + t); }
  int askModified(const std::string& name) override
  {
    prompts.push_back(name);
    return promptAnswer;
  }
  // Cuts the title as a real frame would have to: a limit of 6 turns "SAMPLE.A37" into "SAMPLE".
  std::string frameTitle(int maxLength) const override { return title.substr(0, static_cast<size_t>(maxLength)); }
  void openFile(const std::string& fileName, int language) override { opened.emplace_back(fileName, language); }
  void openCompileDialog() override { ++compileDialogs; }
  void openXrefDialog() override { ++xrefDialogs; }
  void openStructureDialog() override { ++structureDialogs; }
  void openEditLineDialog() override { ++editLineDialogs; }
  void openSaveFileDialog() override { ++saveFileDialogs; }

  // A clipboard that does not open keeps its old text and is not counted as written.
  bool setClipboardText(const std::string& bytes) override
  {
    if (!clipboardOpens)
      return false;
    clipboard = bytes;
    ++clipboardWrites;
    return true;
  }
  // Two separate results: false means the clipboard did not open and `text` is left alone, true
  // with an empty optional means it opened but held no text.
  bool clipboardText(std::optional<std::string>& text) override
  {
    if (!clipboardOpens)
      return false;
    text = clipboard;
    return true;
  }

  int compileDialogs = 0;
  int xrefDialogs = 0;
  int structureDialogs = 0;
  int editLineDialogs = 0;
  int saveFileDialogs = 0;
  bool clipboardOpens = true;
  std::optional<std::string> clipboard;  // nothing: the clipboard holds no text
  int clipboardWrites = 0;

  // Nothing at all was repainted or moved.
  bool untouched() const { return invalidated.empty() && wholeInvalidations == 0 && scrolls.empty(); }
  // Forgets repaints and scrolls only. Messages, prompts, the clipboard and its write count live
  // on, so a test that runs several cases must reset those itself.
  void clear()
  {
    invalidated.clear();
    wholeInvalidations = 0;
    scrolls.clear();
  }
};
