#include "app/qt/command_dispatcher.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/qt/about_dialog.h"
#include "app/qt/help_viewer.h"
#include "app/qt/main_window.h"
#include "app/qt/select_window_dialog.h"
#include "app/terminate_program.h"
#include "document/view_slot.h"
#include "language/qt/view_repaint.h"
#include "settings/layout_state.h"
#include "settings/qt/window_services.h"
#include "settings/user_settings.h"

namespace {

QMap<int, CommandDispatcher::Handler>& handlers()
{
  static QMap<int, CommandDispatcher::Handler> table;
  return table;
}

} // namespace

void CommandDispatcher::setHandler(int id, Handler handler)
{
  // An empty handler removes the entry instead of being stored, since calling an empty
  // std::function would throw in runHandler.
  if (handler)
    handlers().insert(id, std::move(handler));
  else
    handlers().remove(id);
}

bool CommandDispatcher::runHandler(int id)
{
  const auto handler = handlers().constFind(id);
  if (handler == handlers().constEnd())
    return false;
  (*handler)(id);
  return true;
}

void CommandDispatcher::repaintActiveView() const
{
  // A window that no longer holds a view slot is not repainted; ActiveView is also null once the
  // active view's frame has been destroyed.
  if (slotOfClient(Layout.ActiveView))
    repaintView(Layout.ActiveView);
}

void CommandDispatcher::run(int id)
{
  const auto flip = [this](int16_t& setting) {
    setting = setting ? 0 : 1;
    m_window.updateOptionChecks();
  };
  switch (id) {
  case 261:
    m_window.close();
    break;
  case 401: flip(UserSettings.tab); repaintActiveView(); break;
  case 402: flip(UserSettings.statementNo); repaintActiveView(); break;
  case 403: flip(UserSettings.keyword); repaintActiveView(); break;
  // Include changes what a double click opens, not what a view shows: nothing is repainted.
  case 404: flip(UserSettings.include); break;
  case 405: flip(UserSettings.grid); repaintActiveView(); break;
  case 406: flip(UserSettings.toolBar); break;
  case 411: case 412: case 413: setActiveViewEncoding(id - 411); break;
  case 501:
    CentreOnScreen(new AboutDialog(&m_window));
    break;
  case 502:
    if (QWidget* help = m_window.helpWindow()) {
      help->show();
      help->raise();
      help->activateWindow();
    } else {
      runHandler(id);
    }
    break;
  case 503: showExtendedHelp(); break;
  case 801: m_window.cascadeViews(); break;
  case 802: m_window.tileViews(); break;
  case 803: m_window.closeAllViews(); break;
  case 804:
    CentreOnScreen(new SelectWindowDialog(&m_window));
    break;
  case 806: case 807: case 808: case 809: case 810: case 811:
    m_window.activateListedView(id);
    break;
  default:
    // Allocate, Command, Print, Configure, the help window and the tool commands: their own
    // parts of the program take them over through a registered handler.
    runHandler(id);
    break;
  }
  // Command 406's tool bar and the tool menu items 877 and 878 follow these settings too; their
  // handlers redraw them.
  if (id >= 401 && id <= 406)
    runHandler(id);
}

void CommandDispatcher::setActiveViewEncoding(int encoding)
{
  // The bytes stay as they are: only how they look changes, so the view is drawn again.
  const std::optional<int> index = slotOfClient(Layout.ActiveView);
  if (!index)
    return;
  ViewSlots[*index].encoding = static_cast<uint8_t>(encoding);
  repaintView(Layout.ActiveView);
  // The title bar's position counts the cursor's column in characters too.
  if (auto* view = static_cast<QWidget*>(Layout.ActiveView); view != nullptr && view->parentWidget() != nullptr)
    view->parentWidget()->update();
  m_window.updateEncodingChecks();
}

void CommandDispatcher::showExtendedHelp()
{
  // A document installed since start-up is found now.
  if (HelpInstance == nullptr) {
    const QString help = HelpViewer::findDocument();
    if (!help.isEmpty())
      HelpInstance = new HelpViewer(help, &m_window);
  }
  if (HelpInstance == nullptr) {
    m_window.errorBox("File TAVIX.HLP must be installed in the HELP path !", "Error Msg");
    return;
  }
  HelpInstance->showContents();
}

bool CommandDispatcher::functionKey(int key)
{
  switch (key) {
  case Qt::Key_F1: run(502); return true;
  case Qt::Key_F2: run(1000); return true;
  case Qt::Key_F4: run(100); return true;
  // F5 has no command number and no accelerator, so it is handled here alone.
  case Qt::Key_F5:
    repaintActiveView();
    activateActiveViewFrame();
    return true;
  case Qt::Key_F6:
    run(300);
    repaintActiveView();
    activateActiveViewFrame();
    return true;
  default:
    return false;
  }
}

void CommandDispatcher::activateActiveViewFrame()
{
  // The slot lookup comes before any use of the view, so a view without a slot is neither
  // activated nor focused.
  auto* view = static_cast<QWidget*>(Layout.ActiveView);
  const std::optional<int> slot = view != nullptr ? slotOfClient(view) : std::nullopt;
  if (!slot)
    return;
  // Activating a frame can itself move the focus inside it, so the view takes the focus last.
  m_window.client()->setActiveSubWindow(static_cast<QMdiSubWindow*>(ViewSlots[*slot].frame));
  view->setFocus();
}
