#include "tools/qt/tool_menu.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include "settings/qt/pictures.h"
#include "settings/user_settings.h"
#include "tools/qt/balloon_window.h"
#include "tools/tool_bar_layout.h"

ToolMenu::ToolMenu(std::function<void(int)> run, QWidget* parent)
    : QWidget(parent), m_run(std::move(run)), m_side(std::max(1, UserSettings.toolBarSize))
{
  setObjectName(QStringLiteral("1100"));
  const int n = toolButtonCount(UserSettings.toolButtons);
  for (int i = 0; i < n; ++i) {
    m_commands << UserSettings.toolButtons[static_cast<size_t>(i)].commandId;
    m_bitmaps << UserSettings.toolButtons[static_cast<size_t>(i)].bitmapId;
  }
  setMouseTracking(false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Until the strip is laid out, the frame's width says how many rows it will need.
  fitRows(window() != nullptr ? window()->width() : 0);
}

QSize ToolMenu::sizeHint() const
{
  // The strip takes the frame's width (it expands) and never asks for more: a bar that thinks
  // its items do not fit would move them into an overflow menu. It is as high as its rows.
  return QSize(m_side, height());
}

int ToolMenu::itemsPerRow() const
{
  return toolMenuItemsPerRow(width(), m_side);
}

void ToolMenu::fitRows(int width)
{
  // Items that do not fit in one row go on in the next, so that every one can be reached
  // whatever the frame's width.
  const int h = toolMenuRows(itemCount(), width, m_side) * m_side + 2;
  if (h != height() || minimumHeight() != h)
    setFixedHeight(h);
}

void ToolMenu::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  fitRows(width());
}

QRect ToolMenu::itemRect(int index) const
{
  const int perRow = itemsPerRow();
  return QRect(index % perRow * m_side, 1 + index / perRow * m_side, m_side, m_side);
}

int ToolMenu::pictureId(int index) const
{
  if (index < 0 || index >= itemCount())
    return 0;
  // Read at each paint, so a repaint is enough to show a changed setting.
  if (m_commands[index] == 878 && UserSettings.include != 0)
    return 261;
  return m_bitmaps[index];
}

// Keyed by picture id and not by index, so both pictures of Include stay cached side by side. A
// picture that failed to load is tried again at the next paint.
QPixmap ToolMenu::picture(int index)
{
  const int id = pictureId(index);
  auto found = m_pictures.find(id);
  if (found == m_pictures.end() || found->isNull())
    found = m_pictures.insert(id, loadPicture(id, QSize(m_side, m_side)));
  return *found;
}

int ToolMenu::itemAt(const QPoint& position) const
{
  for (int i = 0; i < itemCount(); ++i)
    if (itemRect(i).contains(position))
      return i;
  return -1;
}

void ToolMenu::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  for (int i = 0; i < itemCount(); ++i) {
    const QPixmap pixmap = picture(i);
    if (i == m_highlighted) {
      // InvertRgb leaves the alpha channel alone, so transparent parts of the picture stay
      // transparent.
      QImage inverted = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
      inverted.invertPixels(QImage::InvertRgb);
      painter.drawImage(itemRect(i), inverted);
    } else {
      painter.drawPixmap(itemRect(i), pixmap);
    }
  }
}

void ToolMenu::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::RightButton) {
    const QPoint mouse = event->position().toPoint();
    const int i = toolMenuItemAt(mouse.x(), mouse.y() - 1, m_side, itemsPerRow(), itemCount());
    if (itemCount() > 0) {
      // The balloon's bottom is at the pointer, its tail 40 pixels right of its left edge.
      const QPoint global = mapToGlobal(mouse);
      BalloonWindow::show(QByteArray(UserSettings.toolButtons[static_cast<size_t>(i)].text), false, global.x() - 40,
                          global.y() - BalloonHeight, this);
    }
    event->accept();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    m_highlighted = itemAt(event->position().toPoint());
    update();
  }
}

void ToolMenu::mouseMoveEvent(QMouseEvent* event)
{
  if (!(event->buttons() & Qt::LeftButton))
    return;
  const int i = itemAt(event->position().toPoint());
  // Repaints only when the pointer crosses into another item or off the items, where the index
  // becomes -1.
  if (i != m_highlighted) {
    m_highlighted = i;
    update();
  }
}

void ToolMenu::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::RightButton) {
    BalloonWindow::hideCurrent();
    event->accept();
    return;
  }
  if (event->button() != Qt::LeftButton)
    return;
  const int i = itemAt(event->position().toPoint());
  // Released off the items, both values can be -1; they match, but the test below still runs
  // nothing.
  const int chosen = i == m_highlighted ? i : -1;
  // The highlight is cleared before the command runs, since the command may open a dialog and
  // would otherwise leave the item inverted meanwhile.
  m_highlighted = -1;
  update();
  if (chosen >= 0 && m_run)
    m_run(m_commands[chosen]);
}

void ToolMenu::leaveEvent(QEvent*)
{
  // While the left button is held, the drag goes on outside the strip, and the move and release
  // handlers look after the highlight.
  if (m_highlighted >= 0 && !(QGuiApplication::mouseButtons() & Qt::LeftButton)) {
    m_highlighted = -1;
    update();
  }
}
