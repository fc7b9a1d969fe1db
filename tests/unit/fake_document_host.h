#pragma once
// A window system for unit tests: records boxes and prompts, hands out fake frames.

#include <map>
#include <string>
#include <vector>

#include "document/document_host.h"
#include "document/view_lifecycle.h"

class FakeDocumentHost : public DocumentHost {
public:
  struct Box {
    std::string kind, text, title;
  };
  std::vector<Box> boxes;
  std::vector<std::string> prompts;
  std::vector<int> answers;  // answers of the coming prompts, in order; CONTINUE when used up
  std::vector<bool> yesNoAnswers;  // answers of the coming Yes/No questions, in order; No when used up
  std::map<int, std::string> windowMenu;
  std::vector<int> windowMenuOrder;
  std::map<WindowHandle, std::string> titles;
  std::vector<WindowHandle> destroyed;
  int nextHandle = 1;

  void errorBox(const std::string& text, const std::string& title) override { boxes.push_back({"error", text, title}); }
  void infoBox(const std::string& text, const std::string& title) override { boxes.push_back({"info", text, title}); }
  void warningBox(const std::string& text, const std::string& title) override { boxes.push_back({"warning", text, title}); }
  int askModified(const std::string& name) override
  {
    prompts.push_back(name);
    if (answers.empty())
      return PromptContinue;
    const int answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  bool askYesNo(const std::string& text, const std::string& title) override
  {
    boxes.push_back({"question", text, title});
    if (yesNoAnswers.empty())
      return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.erase(yesNoAnswers.begin());
    return answer;
  }
  bool createViewFrame(int slotIndex) override
  {
    ViewSlots[slotIndex].client = handle();
    ViewSlots[slotIndex].frame = handle();
    return true;
  }
  // A title bar holds display text, not bytes: as a real one shows a name that is not text in
  // the locale, every byte of 128 and more comes back as the replacement character U+FFFD.
  void setFrameTitle(WindowHandle frame, const std::string& title) override
  {
    std::string shown;
    for (const char c : title)
      shown += static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string("\xEF\xBF\xBD");
    titles[frame] = shown;
  }
  std::string frameTitle(WindowHandle frame) override { return titles[frame]; }
  void placeFrame(WindowHandle, int, int, int, int) override {}
  // Closing a frame runs the view's close handling, as the real frame does.
  void closeFrame(WindowHandle frame) override
  {
    for (int i = 0; i < ViewSlotCount; ++i)
      if (ViewSlots[i].inUse() && ViewSlots[i].frame == frame)
        ReleaseView(i, *this);
  }
  void destroyFrame(WindowHandle frame) override { destroyed.push_back(frame); }
  bool windowMenuHasItem(int id) override { return windowMenu.count(id) != 0; }
  void appendWindowMenuItem(int id, const std::string& title) override
  {
    windowMenu[id] = title;
    windowMenuOrder.push_back(id);
  }
  void removeWindowMenuItem(int id) override { windowMenu.erase(id); }

private:
  WindowHandle handle() { return reinterpret_cast<WindowHandle>(static_cast<intptr_t>(nextHandle++ * 16)); }
};
