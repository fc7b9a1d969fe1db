#pragma once
// A window of the benchmarks' size, 100 columns by 60 rows, that asks nothing and shows nothing.
// A benchmark says what it keeps of the repaints the view logic asks for.

#include <optional>
#include <string>

#include "view/view_host.h"

class BenchViewHost : public ViewHost {
public:
  int width = 6 + 100 * 8;
  int height = 60 * 14;

  int windowWidth() const override { return width; }
  int windowHeight() const override { return height; }
  void setVerticalScrollBar(int, int, int) override {}
  void setHorizontalScrollBar(int, int, int) override {}
  void captureMouse(bool) override {}
  void setPointer(ViewPointer) override {}
  void activateFrame() override {}
  void showMessage(const std::string&, const std::string&) override {}
  int askModified(const std::string&) override { return 0; }
  std::string frameTitle(int) const override { return {}; }
  void openFile(const std::string&, int) override {}
  void openCompileDialog() override {}
  void openXrefDialog() override {}
  bool setClipboardText(const std::string&) override { return true; }
  bool clipboardText(std::optional<std::string>& text) override
  {
    text.reset();
    return true;
  }
};
