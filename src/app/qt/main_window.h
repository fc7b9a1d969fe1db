#pragma once
// The main window: action bar, the MDI client that holds the views, and the window-system side
// of opening, listing and closing views.

#include <QMainWindow>
#include <QMap>
#include <functional>

#include "document/document_host.h"

class QMdiArea;
class QMenu;
class QAction;
class SettingsStore;
class ViewFrame;

class MainWindow : public QMainWindow, public DocumentHost {
  Q_OBJECT
public:
  explicit MainWindow(SettingsStore& store, QWidget* parent = nullptr);
  ~MainWindow() override;

  QMdiArea* client() const { return m_client; }
  QMenu* windowMenu() const { return m_windowMenu; }
  // The action of a menu command id, or null.
  QAction* commandAction(int id) const { return m_actions.value(id); }

  // Every menu item, accelerator and tool command arrives here as a command number.
  void runCommand(int id);

  // Opens a file as the first paint, a drop or the allocate dialog do: language from its type.
  void openFile(const QString& fileName, int language);

  // Converts between the client's coordinates (origin bottom left) and Qt's.
  QRect clientRect(int x, int y, int width, int height) const;

  // DocumentHost
  void errorBox(const std::string& text, const std::string& title) override;
  void infoBox(const std::string& text, const std::string& title) override;
  int askModified(const std::string& name) override;
  bool createViewFrame(int slotIndex) override;
  void setFrameTitle(WindowHandle frame, const std::string& title) override;
  std::string frameTitle(WindowHandle frame) override;
  void placeFrame(WindowHandle frame, int x, int y, int width, int height) override;
  void closeFrame(WindowHandle frame) override;
  void destroyFrame(WindowHandle frame) override;
  bool windowMenuHasItem(int id) override;
  void appendWindowMenuItem(int id, const std::string& title) override;
  void removeWindowMenuItem(int id) override;

  // Tests answer message boxes and prompts here instead of a person: the hook receives the kind
  // ("error", "info", "prompt"), the text and the title, and returns the answer of a prompt.
  using MessageHook = std::function<int(const QString& kind, const QString& text, const QString& title)>;
  static void setMessageHook(MessageHook hook);

  // Shows and activates the view whose Window-menu item is `id`.
  void activateListedView(int id);
  void updateOptionChecks();

protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildMenus();
  QAction* addCommand(QMenu* menu, int id, const QString& text, bool checkable = false);
  void firstPaint();
  void storeGeometry();

  SettingsStore& m_store;
  QMdiArea* m_client = nullptr;
  QMenu* m_windowMenu = nullptr;
  QMap<int, QAction*> m_actions;
  QMap<int, QAction*> m_listedViews;
  bool m_firstPaintDone = false;
  bool m_layoutStarted = false;
};

// The main window of the running program; null before it exists.
MainWindow* mainWindow();
