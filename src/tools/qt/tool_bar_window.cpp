#include "tools/qt/tool_bar_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "settings/user_settings.h"
#include "tools/qt/balloon_window.h"
#include "tools/qt/tool_bar_button.h"

namespace {

QSize screenSize()
{
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().size() : QSize();
}

int screenHeight()
{
  return screenSize().height();
}

} // namespace

ToolBarWindow::ToolBarWindow(const ToolSystemValues& values, std::function<void(int)> run, QWidget* owner)
    : QWidget(owner, Qt::Tool), m_values(values), m_run(std::move(run))
{
  setObjectName(QStringLiteral("870"));
  setWindowTitle(QStringLiteral("Tavix Tool bar"));
  setAttribute(Qt::WA_DeleteOnClose, false);
  WindowPositionRecord& saved = UserSettings.swpTool;
  const int frameW = width() + 2 * m_values.borderWidth;
  const int frameH = height() + 2 * m_values.borderHeight + m_values.titleBarHeight;
  const int oldHeight = saved.cy;
  m_layout = layoutToolBar(UserSettings.toolButtons, saved.cx, saved.cy, frameW, frameH, m_values);
  // A window resized much higher than wide becomes a column of big buttons: the buttons are
  // made as big as still lets the whole bar stand on the screen.
  const QSize screen = screenSize();
  const int n = toolButtonCount(UserSettings.toolButtons);
  const int limit = toolBarSideLimit(m_layout.horizontal, n, screen.width(), screen.height(), m_values);
  if (saved.cx != 0 && screen.isValid() && m_layout.side > limit) {
    if (m_layout.horizontal)
      saved.cy = limit + m_values.titleBarHeight + 2 * m_values.borderHeight;
    else
      saved.cx = limit + 2 * m_values.borderWidth;
    m_layout = layoutToolBar(UserSettings.toolButtons, saved.cx, saved.cy, frameW, frameH, m_values);
  }
  // The client is the frame without title bar and borders, which the window manager draws; the
  // buttons' places count from the frame's bottom left.
  const int clientH = (m_layout.savedHeight != 0 ? m_layout.savedHeight : frameH) - 2 * m_values.borderHeight -
                      m_values.titleBarHeight;
  for (const ToolBarButtonPlace& place : m_layout.buttons) {
    int bitmap = 0;
    for (const ToolButton& row : UserSettings.toolButtons)
      if (row.commandId == place.commandId) {
        bitmap = row.bitmapId;
        break;
      }
    auto* button = new ToolBarButton(place.commandId, bitmap, this);
    const int x = place.x - m_values.borderWidth;
    const int y = clientH - (place.y - m_values.borderHeight) - m_layout.side;
    button->setGeometry(x, y, m_layout.side, m_layout.side);
    button->raise();
    const int command = place.commandId;
    connect(button, &QAbstractButton::clicked, this, [this, command] {
      if (m_run)
        m_run(command);
    });
    button->onBalloon = [this](ToolBarButton* b, bool show) { balloon(b, show); };
    m_buttons << button;
  }
  const bool placed = saved.cx != 0;
  saved.cx = m_layout.savedWidth;
  saved.cy = m_layout.savedHeight;
  // The window comes back where its top left was, whole on the screen.
  if (placed && screen.isValid())
    keepToolBarOnScreen(saved, oldHeight, screen.width(), screen.height());
  resize(std::max(0, saved.cx - 2 * m_values.borderWidth), std::max(0, clientH));
}

ToolBarButton* ToolBarWindow::button(int commandId) const
{
  for (ToolBarButton* b : m_buttons)
    if (b->commandId() == commandId)
      return b;
  return nullptr;
}

// On a screen 1080 high, a saved y of 100 and height of 60 give a top of 1080 - 100 - 60 = 920.
QRect ToolBarWindow::frameOnScreen() const
{
  const WindowPositionRecord& saved = UserSettings.swpTool;
  return QRect(saved.x, screenHeight() - saved.y - saved.cy, saved.cx, saved.cy);
}

void ToolBarWindow::applySavedPlace()
{
  const WindowPositionRecord& saved = UserSettings.swpTool;
  // Width 0 means that no place is saved, so the window keeps the size from the constructor.
  if (saved.cx == 0)
    return;
  const QRect frame = frameOnScreen();
  resize(std::max(0, frame.width() - 2 * m_values.borderWidth),
         std::max(0, frame.height() - 2 * m_values.borderHeight - m_values.titleBarHeight));
  // For a top-level window move() sets the frame's corner while resize() sets the client area, so
  // the borders come off the size only.
  move(frame.topLeft());
}

void ToolBarWindow::storePlace() const
{
  WindowPositionRecord& saved = UserSettings.swpTool;
  const QRect frame = frameGeometry();
  saved.x = frame.x();
  saved.cx = width() + 2 * m_values.borderWidth;
  saved.cy = height() + 2 * m_values.borderHeight + m_values.titleBarHeight;
  // The bottom is reckoned with the frame height the window is given back with, not with the
  // window manager's own title bar: else the window moves by the difference at every restart.
  saved.y = screenHeight() - frame.y() - saved.cy;
}

void ToolBarWindow::balloon(ToolBarButton* button, bool show)
{
  if (!show) {
    BalloonWindow::hideCurrent();
    return;
  }
  const int i = static_cast<int>(m_buttons.indexOf(button));
  if (i < 0)
    return;
  const int n = static_cast<int>(m_buttons.size());
  const QRect frame = frameGeometry();
  const int H = height() + 2 * m_values.borderHeight + m_values.titleBarHeight;
  const int W = width() + 2 * m_values.borderWidth;
  const int X = frame.x();
  const int Y = screenHeight() - frame.y() - H;
  const WindowPositionRecord& saved = UserSettings.swpTool;
  const BalloonPlace place = balloonForButton(i, n, button->width(), X, Y, W, H, saved.cx, saved.cy, m_values);
  // The place is the balloon's bottom left with y up; Qt wants its top left.
  BalloonWindow::show(QByteArray(UserSettings.toolButtons[static_cast<size_t>(i)].text), place.tailRight, place.x,
                      screenHeight() - place.y - BalloonHeight, button);
}

// The setting is cleared before onClosed runs, because that callback refreshes the check marks
// from the settings.
void ToolBarWindow::closeEvent(QCloseEvent* event)
{
  UserSettings.toolBar = 0;
  if (onClosed)
    onClosed();
  event->accept();
}
