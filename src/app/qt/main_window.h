#pragma once
// The main window: action bar, the MDI client that holds the views, and the window-system side
// of opening, listing and closing views.

#include <QMainWindow>
#include <QMap>
#include <QMargins>
#include <QPointer>
#include <functional>
#include <memory>

#include "document/document_host.h"
#include "view/view_owner.h"

class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class CommandDispatcher;
class SettingsStore;
class WindowArrangement;
class ViewFrame;

class MainWindow : public QMainWindow, public DocumentHost, public ViewOwner {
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

  // The commands whose dialogs and windows live elsewhere (allocate 100, command 300, print 750,
  // configure 1000, the help window 502, the tool commands 871-888) are handed to the handler
  // their part of the program registers here; without one they do nothing.
  using CommandHandler = std::function<void(int command)>;
  static void setCommandHandler(int id, CommandHandler handler);

  // The quick-reference help window, once its part of the program has created it (through the
  // handler of command 502): Help shows it again and Close All closes it.
  void setHelpWindow(QWidget* window) { m_helpWindow = window; }
  QWidget* helpWindow() const { return m_helpWindow; }

  // A function key that reached the main window unhandled by a view: F1, F2, F4 as their
  // commands, F5 and F6 repaint and activate the active view. False for any other key.
  bool functionKey(int key);

  // Window menu: cascade (801), tile (802), close all (803). Cascading activates every view in
  // turn; tiling gives the focus back to the view that had it.
  void cascadeViews(bool activate = true);
  void tileViews(bool giveFocusBack = true);
  void closeAllViews();
  // After the client changed its size: maximised views keep filling it, otherwise the views are
  // arranged again as they were last arranged.
  void refitViews();

  // Files dropped on the main window open in new views, each with the language of its type as
  // dropped.
  void openDroppedFiles(const QStringList& fileNames);

  // Opens a file as the first paint, a drop or the allocate dialog do: language from its type.
  void openFile(const QString& fileName, int language);
  // The same for a name as the bytes the system gave it: a name that is not valid text in the
  // locale's encoding still opens.
  void openFile(const std::string& fileName, int language) override;
  // The Compile dialog of a view, opened by whatever the tools register here; nothing without.
  void openCompileDialog(int slotIndex) override;
  using CompileOpener = std::function<void(int slotIndex)>;
  static void setCompileOpener(CompileOpener opener);
  // The XREF Window of the isolated label for a view.
  void openXrefDialog(int slotIndex) override;
  // The Structure dialog of a view.
  void openStructureDialog(int slotIndex) override;
  // The Edit Line and Save File dialogs for ActiveView.
  void openEditLineDialog() override;
  void openSaveFileDialog() override;
  // Converts between the client's coordinates (origin bottom left) and Qt's.
  QRect clientRect(int x, int y, int width, int height) const;

  // Start-up puts the whole frame, as the window manager shows it, at `frame` (screen pixels,
  // origin top left). The client's size follows from the frame's borders, which the window
  // manager may tell only once it has mapped the window: the size is corrected then.
  void placeMainFrame(const QRect& frame);
  // The height of the screen the stored position counts from (its origin is the bottom left).
  static int storedScreenHeight();

  // DocumentHost
  void errorBox(const std::string& text, const std::string& title) override;
  void infoBox(const std::string& text, const std::string& title) override;
  // A warning box with OK (the hook sees it as "warning").
  void warningBox(const std::string& text, const std::string& title) override;
  int askModified(const std::string& name) override;
  // The prompt with SAVE; the hook sees it as a "prompt" too.
  int askModifiedOrSave(const std::string& name) override;
  bool confirmCompile(int slotIndex) override;
  bool askYesNo(const std::string& text, const std::string& title) override;
  bool createViewFrame(int slotIndex) override;
  void setFrameTitle(WindowHandle frame, const std::string& title) override;
  std::string frameTitle(WindowHandle frame) override;
  void placeFrame(WindowHandle frame, int x, int y, int width, int height) override;
  void closeFrame(WindowHandle frame) override;
  void destroyFrame(WindowHandle frame) override;
  bool windowMenuHasItem(int id) override;
  void appendWindowMenuItem(int id, const std::string& title) override;
  void removeWindowMenuItem(int id) override;
  void showWaitPointer(bool on) override;

  // Tests answer message boxes and prompts here instead of a person: the hook receives the kind
  // ("error", "info", "prompt", "question"), the text and the title, and returns the answer of a
  // prompt (for a question: QMessageBox::Yes, anything else is No).
  using MessageHook = std::function<int(const QString& kind, const QString& text, const QString& title)>;
  static void setMessageHook(MessageHook hook);

  // Shows and activates the view whose Window-menu item is `id`.
  void activateListedView(int id);
  void updateOptionChecks();
  // Checks the Encoding item of the active view's encoding (none without a view).
  void updateEncodingChecks();

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void buildMenus();
  QAction* addCommand(QMenu* menu, int id, const QString& text, bool checkable = false);
  void firstPaint();
  void applyMainFrame();
  void settleMainFrame();
  void clientResized();
  QMargins frameMargins() const;
  void storeGeometry();
  void focusChanged(QWidget* now);

  SettingsStore& m_store;
  QMdiArea* m_client = nullptr;
  std::unique_ptr<CommandDispatcher> m_commands;
  std::unique_ptr<WindowArrangement> m_arrangement;
  QMenu* m_windowMenu = nullptr;
  QMap<int, QAction*> m_actions;
  QMap<int, QAction*> m_listedViews;
  QPointer<QWidget> m_helpWindow;
  bool m_firstPaintDone = false;
  // The frame start-up asked for, until the window manager has placed it; null afterwards.
  QRect m_startFrame;
  QMargins m_startMargins;  // the frame's borders the last request reckoned with
};

// The main window of the running program; null before it exists.
MainWindow* mainWindow();
