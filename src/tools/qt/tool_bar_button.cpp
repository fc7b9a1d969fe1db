#include "tools/qt/tool_bar_button.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>

#include "settings/qt/pictures.h"
#include "settings/user_settings.h"

namespace {

// Pictures are loaded at the first paint of their button and kept for the run, at the size of
// the button that first asked.
QPixmap cachedPicture(int id, const QSize& size)
{
  static QHash<int, QPixmap> cache;
  auto found = cache.find(id);
  if (found == cache.end() || found->isNull())
    found = cache.insert(id, loadPicture(id, size));
  return *found;
}

} // namespace

ToolBarButton::ToolBarButton(int commandId, int bitmapId, QWidget* parent)
    : QAbstractButton(parent), m_commandId(commandId), m_bitmapId(bitmapId)
{
  setObjectName(QString::number(commandId));
  setText(QStringLiteral("Button"));
  // The button with the keyboard focus has the default emphasis; Space presses it.
  setFocusPolicy(Qt::TabFocus);
}

int ToolBarButton::pictureId() const
{
  if (m_commandId == 877)
    return UserSettings.tab != 0 ? 272 : 268;
  if (m_commandId == 878)
    return UserSettings.include != 0 ? 261 : 260;
  return m_bitmapId;
}

void ToolBarButton::paintEvent(QPaintEvent*)
{
  // Both pictures of a pair come on the first paint, so that a toggle shows at once.
  if (m_commandId == 877) {
    cachedPicture(268, size());
    cachedPicture(272, size());
  } else if (m_commandId == 878) {
    cachedPicture(260, size());
    cachedPicture(261, size());
  }
  QPixmap picture = cachedPicture(pictureId(), size());
  QPainter painter(this);
  const QRect r = rect();
  if (isDown()) {
    QImage inverted = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    inverted.invertPixels(QImage::InvertRgb);
    painter.drawImage(r, inverted);
    return;
  }
  painter.drawPixmap(r, picture);
  if (hasFocus()) {
    // The width serves for both directions.
    const int q = r.width() / 4;
    painter.setPen(QColor(0x00, 0xFF, 0x00));
    painter.setBrush(Qt::NoBrush);
    // A stroked rectangle reaches one pixel past its size: the outline lies on q from each edge.
    painter.drawRect(QRect(r.left() + q, r.top() + q, r.width() - 2 * q - 1, r.height() - 2 * q - 1));
  }
}

void ToolBarButton::mousePressEvent(QMouseEvent* event)
{
  if (event->button() == Qt::RightButton) {
    if (onBalloon)
      onBalloon(this, true);
    event->accept();
    return;
  }
  QAbstractButton::mousePressEvent(event);
}

void ToolBarButton::mouseReleaseEvent(QMouseEvent* event)
{
  if (event->button() == Qt::RightButton) {
    if (onBalloon)
      onBalloon(this, false);
    event->accept();
    return;
  }
  QAbstractButton::mouseReleaseEvent(event);
}
