#pragma once
// The tool bar of the main window in both its layouts, the tool bar window and the tool menu
// under the action bar, and the windows' side of the tool commands they send.

#include <QObject>
#include <QPointer>
#include <functional>

#include "tools/tool_command_host.h"

class QMainWindow;
class QMdiArea;
class QToolBar;
class ToolBarWindow;
class ToolMenu;

class ToolBar : public QObject, public ToolCommandHost {
  Q_OBJECT
public:
  // `optionChecks` sets the Options menu's check marks from the settings again.
  ToolBar(QMainWindow& frame, QMdiArea& client, std::function<void()> optionChecks);
  ~ToolBar() override;

  // The tool bar of the running program; null before it exists.
  static ToolBar* current();

  // A tool command 871-888, from either layout.
  void run(int command);
  // After the Options menu flipped a setting: Tab (401) and Include (404) redraw their buttons,
  // Tool bar (406) shows or hides the tool bar.
  void optionChanged(int command);
  // The first paint with "Tool_bar" set at start: the tool bar window when the Menu layout is
  // off (the tool menu was built before).
  void showAtStart();
  // The tool menu under the action bar, built at most once in a run; shown while the tool bar
  // is on in the Menu layout.
  void buildToolMenu();

  // A new tool bar window in place of the present one, laid out for the saved size and shown at
  // the saved place (the tool bar configuration's Configure does this too); and its removal.
  void loadWindow();
  void dismissWindow();
  bool toolMenuBuilt() const;
  // The tool menu strip shown or removed; nothing while it is not built.
  void showToolMenu(bool on);

  ToolBarWindow* window() const;
  ToolMenu* toolMenu() const;
  // At exit: the tool bar window's place becomes the saved one; false when there is no window.
  bool storeWindowPlace();

  // ToolCommandHost
  ViewHost* viewHostOf(WindowHandle client) override;
  int clientWidth() const override;
  int clientHeight() const override;
  ToolSystemValues systemValues() const override;
  void placeFrame(WindowHandle frame, int x, int y, int width, int height, bool activate) override;
  std::string frameTitle(WindowHandle frame, int maxLength) override;
  void infoBox(const std::string& text, const std::string& title) override;
  int askModified(const std::string& name) override;
  bool confirmCompile(int slotIndex) override;
  void optionChecksChanged() override;
  void redrawToolButton(int commandId) override;
  void openStructureDialog(int slotIndex) override;
  void openXrefDialog() override;
  void openEditLineDialog() override;
  void openSaveFileDialog() override;
  void openCompileDialog(int slotIndex) override;

private:

  QMainWindow& m_frame;
  QMdiArea& m_client;
  std::function<void()> m_optionChecks;
  QPointer<ToolBarWindow> m_window;
  QPointer<QToolBar> m_menuBar;
  QPointer<ToolMenu> m_menu;
};
