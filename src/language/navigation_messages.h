#pragma once
// The message boxes navigation shows (a string not found, a bad record number): owned by the
// main window, which registers how they are shown; tests register their own. With nothing
// registered a message is dropped.

#include <functional>
#include <string>

struct NavigationMessages {
  using Box = std::function<void(const std::string& text, const std::string& title)>;
  Box info;     // information icon, OK
  Box warning;  // warning icon, OK
};

void setNavigationMessages(NavigationMessages messages);

void showNavigationInfo(const std::string& text, const std::string& title);
void showNavigationWarning(const std::string& text, const std::string& title);
