#include "app/qt/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "app/frame_rect.h"
#include "settings/character_box.h"
#include "settings/colour_table.h"
#include "app/command_line.h"
#include "settings/layout_state.h"
#include "app/qt/command_dispatcher.h"
#include "app/qt/help_viewer.h"
#include "app/qt/disk_watch.h"
#include "app/qt/modified_marks.h"
#include "app/qt/recent_menu.h"
#include "app/qt/window_arrangement.h"
#include "app/view_arrangement.h"
#include "app/terminate_program.h"
#include "settings/qt/pictures.h"
#include "settings/user_settings.h"
#include "document/qt/edit_line_dialog.h"
#include "document/qt/modified_prompt.h"
#include "document/qt/save_file_dialog.h"
#include "document/save_file.h"
#include "document/view_lifecycle.h"
#include "language/file_type_list.h"
#include "language/navigation_history.h"
#include "language/navigation_host.h"
#include "language/qt/command_dialog.h"
#include "tools/qt/tool_bar.h"
#include "tools/run_tool_command.h"
#include "tools/qt/help_window.h"
#include "language/qt/structure_dialog.h"
#include "language/qt/xref_dialog.h"
#include "settings/qt/window_services.h"
#include "tools/qt/allocate_dialog.h"
#include "tools/qt/compile_dialog.h"
#include "tools/qt/configure_window.h"
#include "tools/qt/print_dialog.h"
#include "view/qt/source_view_widget.h"
#include "view/locate_view_services.h"
#include "view/qt/view_font.h"
#include "view/qt/view_frame.h"
#include "view/view_owner.h"

namespace {

MainWindow* TheMainWindow = nullptr;
MainWindow::MessageHook TheMessageHook;
MainWindow::CompileOpener TheCompileOpener;

QColor colourOf(int index)
{
  return QColor::fromRgb(static_cast<QRgb>(colourRgb(index)));
}

// The local files among dropped URLs, in the order they were dragged.
QStringList localFiles(const QMimeData* data)
{
  QStringList files;
  if (data == nullptr || !data->hasUrls())
    return files;
  for (const QUrl& url : data->urls())
    if (url.isLocalFile())
      files << url.toLocalFile();
  return files;
}

QString menuText(const char* text)
{
  // The menu templates mark mnemonics with "~".
  return QString::fromLatin1(text).replace(QLatin1Char('~'), QLatin1Char('&'));
}

QString toQString(const std::string& text)
{
  return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

// A modal box with one button, owned by `owner`; a test's hook sees it as `kind` instead.
void messageBox(QWidget* owner, const QString& kind, QMessageBox::Icon icon, QMessageBox::StandardButton button,
                const std::string& text, const std::string& title)
{
  if (TheMessageHook) {
    TheMessageHook(kind, toQString(text), toQString(title));
    return;
  }
  QMessageBox box(icon, toQString(title), toQString(text), button, owner);
  box.exec();
}

} // namespace

MainWindow* mainWindow()
{
  return TheMainWindow;
}

MainWindow::MainWindow(SettingsStore& store, QWidget* parent) : QMainWindow(parent), m_store(store)
{
  TheMainWindow = this;
  setWindowTitle(QStringLiteral("Tavix"));
  setObjectName(QStringLiteral("Tavix"));
  setWindowIcon(pictureIcon(256));
  // What the window's creation prepares for everyone: the colour table with the user's own
  // colour, and the character box list dialogs measure their lines with.
  buildColourTable(UserSettings.colour1);
  const QFontMetrics system(QApplication::font());
  DefaultCharacterBox.width = std::max(1, system.averageCharWidth());
  DefaultCharacterBox.height = std::max(1, system.height());

  m_client = new QMdiArea(this);
  m_client->setObjectName(QStringLiteral("client"));
  m_client->setBackground(QBrush(colourOf(0)));
  setCentralWidget(m_client);
  m_client->viewport()->installEventFilter(this);
  connect(m_client, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* frame) {
    if (frame != nullptr && frame->widget() != nullptr)
      Layout.ActiveView = frame->widget();
  });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
  setAcceptDrops(true);
  m_commands = std::make_unique<CommandDispatcher>(*this);
  m_arrangement = std::make_unique<WindowArrangement>(*m_client);
  buildMenus();
  setViewOwner(this);
  setNavigationHost(this);
  // Locate passes over the comment records painting folds, and Replace is backed out by Ctrl+b.
  setLocateViewLink(viewLocateLink());
  // The Command dialog opens on command 300 (and F6).
  setCommandHandler(300, [](int) {
    if (MainWindow* window = mainWindow())
      CentreOnScreen(new CommandDialog(window));
  });
  setCommandHandler(100, [](int) {
    if (MainWindow* window = mainWindow())
      CentreOnScreen(new AllocateDialog(window->m_store, window));
  });

  // The compile key of a view (after its modified prompt) and Print (750) open the tools'
  // dialogs for the active view.
  setCompileOpener([](int slotIndex) {
    if (MainWindow* window = mainWindow())
      CentreOnScreen(new CompileDialog(slotIndex, window));
  });
  setCommandHandler(750, [](int) {
    if (MainWindow* window = mainWindow())
      CentreOnScreen(new PrintDialog(*window, window));
  });
  // Configure (1000, F2): one configure window at a time, raised when it is open already.
  setCommandHandler(1000, [](int) {
    if (MainWindow* window = mainWindow())
      OpenConfigureWindow(window->m_store, window);
  });
  // Help (502) creates the help window; while it is open the dispatcher shows it again instead.
  setCommandHandler(502, [](int) {
    if (MainWindow* window = mainWindow())
      window->setHelpWindow(OpenHelpWindow(*window->client()));
  });

  // The tool bar in either layout; the tool commands and the Options items it follows go to it.
  new ToolBar(*this, *m_client, [this] { updateOptionChecks(); });
  // Files changed behind the program's back are noticed when the user comes back to it.
  new DiskWatch(*this);
  for (int id : {401, 404, 406})
    setCommandHandler(id, [](int command) {
      if (ToolBar* toolBar = ToolBar::current())
        toolBar->optionChanged(command);
    });
  for (int id = FirstToolCommand; id <= LastToolCommand; ++id)
    setCommandHandler(id, [](int command) {
      if (ToolBar* toolBar = ToolBar::current())
        toolBar->run(command);
    });

  // The help instance: the help document when one is installed; a missing one is told only
  // when Extended help is asked for.
  const QString help = HelpViewer::findDocument();
  if (!help.isEmpty())
    HelpInstance = new HelpViewer(help, this);
}

MainWindow::~MainWindow()
{
  // Dialogs destroyed with this window move the focus as they go: by then this is no longer a
  // MainWindow, so stop listening first.
  disconnect(qApp, &QApplication::focusChanged, this, nullptr);
  // The frames die with this window; release their slots while this host still exists.
  for (int i = 0; i < ViewSlotCount; ++i) {
    if (ViewSlots[i].inUse()) {
      auto* frame = static_cast<QMdiSubWindow*>(ViewSlots[i].frame);
      viewFrameDestroyed(i, *this);
      delete frame;
    }
  }
  if (HelpInstance != nullptr && HelpInstance->parent() == this)
    HelpInstance = nullptr;
  if (TheMainWindow == this)
    TheMainWindow = nullptr;
  if (viewOwner() == this)
    setViewOwner(nullptr);
  if (navigationHost() == this)
    setNavigationHost(nullptr);
  // Every view has gone with this window, and the places navigation took the user to with them.
  navigationHistory().clear();
}

QAction* MainWindow::addCommand(QMenu* menu, int id, const QString& text, bool checkable)
{
  QAction* action = menu != nullptr ? menu->addAction(text) : menuBar()->addAction(text);
  action->setData(id);
  action->setObjectName(QString::number(id));
  action->setCheckable(checkable);
  connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  m_actions.insert(id, action);
  return action;
}

void MainWindow::buildMenus()
{
  addCommand(nullptr, 100, menuText("~Allocate"));
  // The files opened lately, beside Allocate, which opens the others.
  menuBar()->addMenu(new RecentMenu(*this));
  addCommand(nullptr, 300, menuText("~Command"));
  QMenu* options = menuBar()->addMenu(menuText("~Options"));
  options->setObjectName(QStringLiteral("400"));
  addCommand(options, 402, menuText("~Statement No."), true);
  addCommand(options, 401, menuText("~Tab"), true);
  addCommand(options, 403, menuText("~Keyword"), true);
  addCommand(options, 404, menuText("~Include"), true);
  addCommand(options, 405, menuText("~Grid"), true);
  addCommand(options, 406, menuText("Tool ~bar"), true);
  // Each view has its own encoding: the items show the active view's as the menu opens.
  QMenu* encoding = options->addMenu(menuText("~Encoding"));
  encoding->setObjectName(QStringLiteral("410"));
  encoding->menuAction()->setObjectName(QStringLiteral("410"));
  auto* encodings = new QActionGroup(encoding);
  encodings->addAction(addCommand(encoding, 411, menuText("Code page ~437"), true));
  encodings->addAction(addCommand(encoding, 412, menuText("~UTF-8"), true));
  encodings->addAction(addCommand(encoding, 413, menuText("~Latin-1"), true));
  connect(encoding, &QMenu::aboutToShow, this, &MainWindow::updateEncodingChecks);
  addCommand(nullptr, 750, menuText("~Print"));
  m_windowMenu = menuBar()->addMenu(menuText("~Window"));
  m_windowMenu->setObjectName(QStringLiteral("800"));
  addCommand(m_windowMenu, 801, menuText("~Cascade"));
  addCommand(m_windowMenu, 802, menuText("~Tile"));
  addCommand(m_windowMenu, 803, menuText("Close ~All"));
  addCommand(m_windowMenu, 804, menuText("~Select window"));
  m_windowMenu->addSeparator()->setObjectName(QStringLiteral("805"));
  addCommand(nullptr, 1000, menuText("Co~nfigure"));
  QMenu* help = menuBar()->addMenu(menuText("~Help"));
  help->setObjectName(QStringLiteral("500"));
  addCommand(help, 501, menuText("~About"));
  addCommand(help, 502, menuText("~Help"));
  addCommand(help, 503, menuText("~Extended"));

  // The accelerator table; command 261 has no menu item.
  // The keys of items that have one are the items' own shortcuts, so that the menus show them; a
  // key held by a separate action as well would be ambiguous and do nothing.
  const struct {
    QList<QKeySequence> keys;
    int command;
  } accelerators[] = {
      {{QKeySequence(Qt::Key_F1)}, 502}, {{QKeySequence(Qt::Key_F2), QKeySequence(Qt::SHIFT | Qt::Key_F2)}, 1000},
      {{QKeySequence(Qt::Key_F3)}, 261}, {{QKeySequence(Qt::Key_F4)}, 100}, {{QKeySequence(Qt::Key_F6)}, 300},
  };
  for (const auto& accelerator : accelerators) {
    QAction* action = m_actions.value(accelerator.command);
    if (action == nullptr) {
      action = new QAction(this);
      const int command = accelerator.command;
      connect(action, &QAction::triggered, this, [this, command] { runCommand(command); });
      addAction(action);
    } else if (menuBar()->actions().contains(action)) {
      // The action bar shows no shortcuts of its own items: their tips name the key.
      action->setToolTip(QString(action->text()).remove(QLatin1Char('&')) + QStringLiteral(" (") +
                         accelerator.keys.first().toString(QKeySequence::NativeText) + QLatin1Char(')'));
    }
    action->setShortcuts(accelerator.keys);
    action->setShortcutContext(Qt::WindowShortcut);
  }
  updateOptionChecks();
  new ModifiedMarks(*m_windowMenu, this);
}

void MainWindow::updateOptionChecks()
{
  const struct {
    int id;
    int16_t value;
  } options[] = {{401, UserSettings.tab},     {402, UserSettings.statementNo}, {403, UserSettings.keyword},
                 {404, UserSettings.include}, {405, UserSettings.grid},        {406, UserSettings.toolBar}};
  for (const auto& option : options)
    if (QAction* action = m_actions.value(option.id))
      action->setChecked(option.value != 0);
}

void MainWindow::updateEncodingChecks()
{
  const std::optional<int> index = slotOfClient(Layout.ActiveView);
  for (int id = 411; id <= 413; ++id)
    if (QAction* action = m_actions.value(id)) {
      action->setEnabled(index.has_value());
      action->setChecked(index && ViewSlots[*index].encoding == id - 411);
    }
}

void MainWindow::setCommandHandler(int id, CommandHandler handler)
{
  CommandDispatcher::setHandler(id, std::move(handler));
}

void MainWindow::runCommand(int id)
{
  m_commands->run(id);
}

bool MainWindow::functionKey(int key)
{
  return m_commands->functionKey(key);
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
  if (event->modifiers() == Qt::NoModifier && functionKey(event->key())) {
    event->accept();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void MainWindow::focusChanged(QWidget* now)
{
  // The view that last got the focus, whichever of its children holds it.
  for (QWidget* widget = now; widget != nullptr; widget = widget->parentWidget()) {
    if (slotOfClient(widget)) {
      Layout.ActiveView = widget;
      return;
    }
  }
}

void MainWindow::cascadeViews(bool activate)
{
  m_arrangement->cascade(activate);
}

void MainWindow::tileViews(bool giveFocusBack)
{
  m_arrangement->tile(giveFocusBack);
}

void MainWindow::closeAllViews()
{
  m_arrangement->closeAll(*this, m_helpWindow);
}

void MainWindow::refitViews()
{
  if (!isMinimized())
    m_arrangement->refit();
}

void MainWindow::openDroppedFiles(const QStringList& fileNames)
{
  for (const QString& name : fileNames) {
    const std::string bytes = QFile::encodeName(name).toStdString();
    openFile(bytes, languageOfOpenedFile(bytes));
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
  if (localFiles(event->mimeData()).isEmpty())
    return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event)
{
  if (localFiles(event->mimeData()).isEmpty())
    return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void MainWindow::dropEvent(QDropEvent* event)
{
  const QStringList files = localFiles(event->mimeData());
  if (files.isEmpty())
    return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  openDroppedFiles(files);
}

void MainWindow::activateListedView(int id)
{
  m_arrangement->activateListed(id);
}

void MainWindow::openFile(const QString& fileName, int language)
{
  const QByteArray name = QFile::encodeName(fileName);
  openFile(std::string(name.constData(), static_cast<size_t>(name.size())), language);
}

void MainWindow::openFile(const std::string& fileName, int language)
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  OpenFileView(fileName, language, *this);
  QApplication::restoreOverrideCursor();
}

void MainWindow::setCompileOpener(CompileOpener opener)
{
  TheCompileOpener = std::move(opener);
}

void MainWindow::openCompileDialog(int slotIndex)
{
  if (TheCompileOpener)
    TheCompileOpener(slotIndex);
}

void MainWindow::openXrefDialog(int slotIndex)
{
  ViewFont font;
  CentreOnScreen(new XrefDialog(slotIndex, font.font1(), this));
}

void MainWindow::openStructureDialog(int slotIndex)
{
  ViewFont font;
  CentreOnScreen(new StructureDialog(slotIndex, font.font1(), this));
}

void MainWindow::openEditLineDialog()
{
  ViewFont font;
  CentreOnScreen(new EditLineDialog(font.font1(), *this, this));
}

void MainWindow::openSaveFileDialog()
{
  CentreOnScreen(new SaveFileDialog(*this, this));
}

void MainWindow::firstPaint()
{
  if (m_firstPaintDone)
    return;
  m_firstPaintDone = true;
  settleMainFrame();
  if (Start.ToolBarAtStart) {
    if (QAction* toolBar = m_actions.value(406))
      toolBar->setChecked(true);
    if (ToolBar* bar = ToolBar::current())
      bar->showAtStart();
    Start.ToolBarAtStart = false;
  }
  if (!Start.StartFileName.empty() && Start.OpenAtFirstPaint) {
    const std::string name = Start.StartFileName;
    Start.OpenAtFirstPaint = false;
    openFile(name, languageOfOpenedFile(name));
  }
  if (Start.ParameterErrorPending) {
    Start.ParameterErrorPending = false;
    errorBox("Invalid parameter.", "Tavix parameter error");
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_client->viewport()) {
    if (event->type() == QEvent::Paint && !m_firstPaintDone) {
      // The first paint's work opens windows and boxes: run it once the paint is over.
      QTimer::singleShot(0, this, &MainWindow::firstPaint);
    } else if (event->type() == QEvent::Resize) {
      clientResized();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::clientResized()
{
  const QSize size = m_client->viewport()->size();
  // While start-up places the main frame (until its first paint, which corrects the frame's size
  // once the window manager has told its borders), the client's sizing keeps the child size that
  // the defaults or the profile's "Window" line gave, so that the first view opens at that size.
  // Every later resize derives the child size from the client.
  if (!m_startFrame.isNull())
    startLayout(size.width(), size.height());
  else
    sizeLayout(size.width(), size.height());
  refitViews();
}

int MainWindow::storedScreenHeight()
{
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().height() : 600;
}

void MainWindow::placeMainFrame(const QRect& frame)
{
  m_startFrame = frame;
  // The native window, so that a platform that knows the frame's borders already tells them.
  winId();
  applyMainFrame();
}

void MainWindow::applyMainFrame()
{
  m_startMargins = frameMargins();
  // The client's own place and size inside the frame, from the borders just read: the frame
  // position Qt derives for move() may still reckon with older ones.
  setGeometry(m_startFrame.marginsRemoved(m_startMargins));
}

QMargins MainWindow::frameMargins() const
{
  // Asked of the platform window each time: the widget's own frameGeometry() may still reckon
  // with the borders of before the window manager framed the window.
  return windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
}

void MainWindow::settleMainFrame()
{
  if (m_startFrame.isNull())
    return;
  // By the first paint the window manager has framed the window and told its borders.
  if (frameMargins() != m_startMargins)
    applyMainFrame();
  m_startFrame = QRect();
  storeGeometry();
}

void MainWindow::storeGeometry()
{
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
    return;
  // The whole frame as the window manager shows it; while start-up is still placing it, the frame
  // asked for, since the borders are not known yet.
  const QRect frame = m_startFrame.isNull() ? geometry().marginsAdded(frameMargins()) : m_startFrame;
  const StoredFramePlace place =
      storedFromFrame({frame.x(), frame.y(), frame.width(), frame.height()}, storedScreenHeight());
  UserSettings.mainX = place.x;
  UserSettings.mainY = place.y;
  UserSettings.mainW = place.width;
  UserSettings.mainH = place.height;
}

void MainWindow::moveEvent(QMoveEvent* event)
{
  QMainWindow::moveEvent(event);
  if (isVisible())
    storeGeometry();
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
  QMainWindow::resizeEvent(event);
  if (isVisible())
    storeGeometry();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
  const bool normal = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen));
  ToolBar* toolBar = ToolBar::current();
  const bool toolBarWindow = toolBar != nullptr && toolBar->storeWindowPlace();
  if (!TerminateProgram(*this, m_store, normal, toolBarWindow)) {
    event->ignore();
    return;
  }
  event->accept();
  QCoreApplication::quit();
}

QRect MainWindow::clientRect(int x, int y, int width, int height) const
{
  const int clientHeight = m_client->viewport()->height();
  return QRect(x, clientHeight - y - height, width, height);
}

void MainWindow::setMessageHook(MessageHook hook)
{
  TheMessageHook = std::move(hook);
}

void MainWindow::errorBox(const std::string& text, const std::string& title)
{
  messageBox(this, QStringLiteral("error"), QMessageBox::Critical, QMessageBox::Cancel, text, title);
}

void MainWindow::infoBox(const std::string& text, const std::string& title)
{
  messageBox(this, QStringLiteral("info"), QMessageBox::Information, QMessageBox::Ok, text, title);
}

void MainWindow::warningBox(const std::string& text, const std::string& title)
{
  messageBox(this, QStringLiteral("warning"), QMessageBox::Warning, QMessageBox::Ok, text, title);
}

int MainWindow::askModified(const std::string& name)
{
  if (TheMessageHook)
    return TheMessageHook(QStringLiteral("prompt"), toQString(name), QStringLiteral("Tavix"));
  return ModifiedPrompt::ask(toQString(name), this);
}

int MainWindow::askModifiedOrSave(const std::string& name)
{
  if (TheMessageHook)
    return TheMessageHook(QStringLiteral("prompt"), toQString(name), QStringLiteral("Tavix"));
  return ModifiedPrompt::ask(toQString(name), this, true);
}

bool MainWindow::confirmCompile(int slotIndex)
{
  if (slotIndex < 0 || slotIndex >= ViewSlotCount || !ViewSlots[slotIndex].inUse())
    return false;
  const ViewSlot& slot = ViewSlots[slotIndex];
  if (!slot.has(Modified))
    return true;
  // The prompt names the file whole, from the slot; SAVE writes it where it was opened from, so
  // that the compile reads what the view shows.
  switch (askModifiedOrSave(std::string(slot.fileName()))) {
  case PromptCancel: return false;
  case PromptSave: return saveView(slotIndex, std::string(slot.filePath()), *this);
  default: return true;
  }
}

bool MainWindow::askYesNo(const std::string& text, const std::string& title)
{
  if (TheMessageHook)
    return TheMessageHook(QStringLiteral("question"), toQString(text), toQString(title)) == QMessageBox::Yes;
  return QMessageBox::question(this, toQString(title), toQString(text), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
}

bool MainWindow::createViewFrame(int slotIndex)
{
  auto* frame = new ViewFrame(*this);
  auto* view = new SourceViewWidget(frame);
  frame->setWidget(view);
  frame->setWindowTitle(QStringLiteral("Child"));
  m_client->addSubWindow(frame);
  frame->hide();
  ViewSlots[slotIndex].client = view;
  ViewSlots[slotIndex].frame = frame;
  return true;
}

void MainWindow::setFrameTitle(WindowHandle frame, const std::string& title)
{
  static_cast<QWidget*>(frame)->setWindowTitle(toQString(title));
}

std::string MainWindow::frameTitle(WindowHandle frame)
{
  return static_cast<QWidget*>(frame)->windowTitle().toLocal8Bit().toStdString();
}

void MainWindow::placeFrame(WindowHandle frame, int x, int y, int width, int height)
{
  auto* subWindow = static_cast<QMdiSubWindow*>(frame);
  subWindow->setGeometry(clientRect(x, y, width, height));
  subWindow->show();
  m_client->setActiveSubWindow(subWindow);
  if (subWindow->widget() != nullptr)
    subWindow->widget()->setFocus();
}

void MainWindow::closeFrame(WindowHandle frame)
{
  static_cast<QWidget*>(frame)->close();
}

void MainWindow::destroyFrame(WindowHandle frame)
{
  auto* subWindow = static_cast<QMdiSubWindow*>(frame);
  if (Layout.ActiveView == subWindow->widget())
    Layout.ActiveView = nullptr;
  navigationHistory().forgetView(subWindow->widget());
  subWindow->hide();
  m_client->removeSubWindow(subWindow);
  subWindow->deleteLater();
}

bool MainWindow::windowMenuHasItem(int id)
{
  return m_listedViews.contains(id);
}

void MainWindow::appendWindowMenuItem(int id, const std::string& title)
{
  // A menu takes "&" for a mnemonic: double it so that the item shows the title as it is.
  QAction* action = m_windowMenu->addAction(visibleTitle(toQString(title)).replace(QLatin1Char('&'), QStringLiteral("&&")));
  action->setObjectName(QString::number(id));
  connect(action, &QAction::triggered, this, [this, id] { runCommand(id); });
  m_listedViews.insert(id, action);
}

void MainWindow::removeWindowMenuItem(int id)
{
  if (QAction* action = m_listedViews.take(id)) {
    m_windowMenu->removeAction(action);
    action->deleteLater();
  }
}

void MainWindow::showWaitPointer(bool on)
{
  if (on)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}
