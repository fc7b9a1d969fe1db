/*
 * Carries tool commands from both tool bar layouts to RunToolCommand and, as its ToolCommandHost,
 * carries out what the commands ask of the windows. The separate window is made anew at each load,
 * while the menu strip is built once and afterwards only shown or hidden. UserSettings.toolBar
 * says whether a layout shows and UserSettings.toolMenu says which. Dialogs and questions go on to
 * viewOwner(), which may be null.
 */
#include "tools/qt/tool_bar.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>

#include "document/view_slot.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"
#include "tools/qt/balloon_window.h"
#include "tools/qt/tool_bar_button.h"
#include "tools/qt/tool_bar_window.h"
#include "tools/qt/tool_menu.h"
#include "tools/run_tool_command.h"
#include "view/qt/source_view_widget.h"
#include "view/view_owner.h"

namespace {

ToolBar* TheToolBar = nullptr;

} // namespace

ToolBar::ToolBar(QMainWindow& frame, QMdiArea& client, std::function<void()> optionChecks)
    : QObject(&frame), m_frame(frame), m_client(client), m_optionChecks(std::move(optionChecks))
{
  TheToolBar = this;
}

ToolBar::~ToolBar()
{
  BalloonWindow::hideCurrent();
  // The window is the frame's child, not this object's, and its callbacks hold this pointer, so it
  // must go first. If the frame has already destroyed it, the QPointer is null and the delete does
  // nothing.
  delete m_window;
  // A bar that a newer one has replaced must not clear the newer one's pointer.
  if (TheToolBar == this)
    TheToolBar = nullptr;
}

ToolBar* ToolBar::current()
{
  return TheToolBar;
}

ToolBarWindow* ToolBar::window() const
{
  return m_window;
}

ToolMenu* ToolBar::toolMenu() const
{
  return m_menu;
}

void ToolBar::run(int command)
{
  RunToolCommand(*this, command);
}

void ToolBar::optionChanged(int command)
{
  if (command == 401)
    redrawToolButton(877);
  if (command == 404)
    redrawToolButton(878);
  if (command != 406)
    return;
  if (UserSettings.toolBar != 0) {
    if (UserSettings.toolMenu == 0)
      loadWindow();
    else
      showToolMenu(true);
  } else {
    // Both layouts are taken down without asking which is in use; each call does nothing when its
    // part is absent.
    dismissWindow();
    showToolMenu(false);
  }
}

void ToolBar::showAtStart()
{
  if (UserSettings.toolMenu == 0)
    loadWindow();
  else
    showToolMenu(true);
}

void ToolBar::loadWindow()
{
  dismissWindow();
  m_window = new ToolBarWindow(systemValues(), [this](int command) { run(command); }, &m_frame);
  // Closing only hides the window, since it does not delete itself on close. m_window therefore
  // stays set, and storeWindowPlace() still works afterwards.
  m_window->onClosed = [this] { optionChecksChanged(); };
  // The constructor has just written the fitted size into UserSettings.swpTool, which this reads
  // back. Placing before show() keeps the window from appearing elsewhere first.
  m_window->applySavedPlace();
  m_window->show();
}

void ToolBar::dismissWindow()
{
  if (m_window) {
    m_window->hide();
    // Deletion waits for the event loop because a button of this window may still be handling its
    // click. Clearing the pointer at once keeps later calls off the dying window.
    m_window->deleteLater();
    m_window = nullptr;
  }
}

void ToolBar::buildToolMenu()
{
  if (m_menuBar)
    return;
  m_menuBar = new QToolBar(&m_frame);
  m_menuBar->setObjectName(QStringLiteral("toolMenuBar"));
  m_menuBar->setMovable(false);
  m_menuBar->setFloatable(false);
  m_menuBar->setContextMenuPolicy(Qt::PreventContextMenu);
  m_menuBar->setContentsMargins(0, 0, 0, 0);
  m_menu = new ToolMenu([this](int command) { run(command); }, m_menuBar);
  m_menuBar->addWidget(m_menu);
  m_frame.addToolBar(Qt::TopToolBarArea, m_menuBar);
  // The strip is built even when it is not wanted, so that a later switch only has to show it.
  // With toolBar 1 and toolMenu 0 it starts hidden.
  m_menuBar->setVisible(UserSettings.toolBar != 0 && UserSettings.toolMenu != 0);
}

bool ToolBar::toolMenuBuilt() const
{
  return m_menuBar != nullptr;
}

void ToolBar::showToolMenu(bool on)
{
  // Not built in this run: switching the tool bar on shows no tool menu.
  if (m_menuBar)
    m_menuBar->setVisible(on);
}

bool ToolBar::storeWindowPlace()
{
  if (!m_window)
    return false;
  m_window->storePlace();
  return true;
}

ViewHost* ToolBar::viewHostOf(WindowHandle client)
{
  // The cast gives null when the widget is not a source view, so callers must expect no host.
  auto* view = qobject_cast<SourceViewWidget*>(static_cast<QObject*>(static_cast<QWidget*>(client)));
  return view != nullptr ? &view->viewHost() : nullptr;
}

int ToolBar::clientWidth() const
{
  return m_client.viewport()->width();
}

int ToolBar::clientHeight() const
{
  return m_client.viewport()->height();
}

ToolSystemValues ToolBar::systemValues() const
{
  return ToolSystemValues{};
}

void ToolBar::placeFrame(WindowHandle frame, int x, int y, int width, int height, bool activate)
{
  // This cast is unchecked: the handle must be that of an MDI subwindow.
  auto* sub = static_cast<QMdiSubWindow*>(static_cast<QWidget*>(frame));
  if (sub->isMaximized() || sub->isMinimized())
    sub->showNormal();
  // The caller's y counts up from the client's bottom, Qt's down from its top. In a client 600
  // high, y 100 and height 200 give a top of 600 - 100 - 200 = 300.
  sub->setGeometry(QRect(x, clientHeight() - y - height, width, height));
  sub->show();
  if (activate) {
    m_client.setActiveSubWindow(sub);
    if (sub->widget() != nullptr)
      sub->widget()->setFocus();
  }
}

std::string ToolBar::frameTitle(WindowHandle frame, int)
{
  // Titles are file names, kept whole on this host.
  return static_cast<QWidget*>(frame)->windowTitle().toStdString();
}

void ToolBar::infoBox(const std::string& text, const std::string& title)
{
  if (ViewOwner* owner = viewOwner())
    owner->infoBox(text, title);
}

bool ToolBar::confirmCompile(int slotIndex)
{
  ViewOwner* owner = viewOwner();
  // With no owner to ask, the answer is no.
  return owner != nullptr && owner->confirmCompile(slotIndex);
}

int ToolBar::askModified(const std::string& name)
{
  ViewOwner* owner = viewOwner();
  return owner != nullptr ? owner->askModified(name) : 223;
}

void ToolBar::optionChecksChanged()
{
  if (m_optionChecks)
    m_optionChecks();
}

void ToolBar::redrawToolButton(int commandId)
{
  // A repaint is enough, since the buttons and the menu look up their picture from the settings
  // while painting. The menu has no single item to update, so it is redrawn whole.
  if (m_window)
    if (ToolBarButton* button = m_window->button(commandId))
      button->update();
  if (m_menu)
    m_menu->update();
}

void ToolBar::openStructureDialog(int slotIndex)
{
  if (ViewOwner* owner = viewOwner())
    owner->openStructureDialog(slotIndex);
}

void ToolBar::openXrefDialog()
{
  // The dialog gets -1 when the active view has no slot.
  const std::optional<int> slot = slotOfClient(Layout.ActiveView);
  if (ViewOwner* owner = viewOwner())
    owner->openXrefDialog(slot.value_or(-1));
}

void ToolBar::openEditLineDialog()
{
  if (ViewOwner* owner = viewOwner())
    owner->openEditLineDialog();
}

void ToolBar::openSaveFileDialog()
{
  if (ViewOwner* owner = viewOwner())
    owner->openSaveFileDialog();
}

void ToolBar::openCompileDialog(int slotIndex)
{
  if (ViewOwner* owner = viewOwner())
    owner->openCompileDialog(slotIndex);
}
