#pragma once
// Turns command numbers (menu items, accelerators, tool commands) into what they do; the one
// place every command of the main window passes through.

#include <QMap>
#include <functional>

class MainWindow;

class CommandDispatcher {
public:
  explicit CommandDispatcher(MainWindow& window) : m_window(window) {}

  void run(int id);

  // A function key that reached the main window unhandled by a view: F1, F2, F4 as their
  // commands, F5 and F6 repaint and activate the active view. False for any other key.
  bool functionKey(int key);

  // The handlers that the parts of the program living elsewhere register for their commands.
  using Handler = std::function<void(int command)>;
  static void setHandler(int id, Handler handler);

private:
  // Runs the registered handler of `id`; false when there is none.
  static bool runHandler(int id);
  void showExtendedHelp();
  void repaintActiveView() const;
  // Shows the active view's bytes in TextEncoding `encoding`.
  void setActiveViewEncoding(int encoding);
  void activateActiveViewFrame();

  MainWindow& m_window;
};
