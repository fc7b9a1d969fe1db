#pragma once
// The action bar's "Recent" submenu: the files opened lately, newest first, each opened as
// Allocate's Enter opens a name. Shift+F4 opens it from the keyboard, beside Allocate's F4.

#include <QMenu>

class MainWindow;

class RecentMenu : public QMenu {
  Q_OBJECT
public:
  // Ids of the submenu (its object name) and of its items, the newest file first.
  static constexpr int MenuId = 150;
  static constexpr int FirstItemId = 151;

  explicit RecentMenu(MainWindow& window);

private:
  // The items as the list stands each time the menu opens.
  void refill();

  MainWindow& m_window;
};
