#include "tools/qt/balloon_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QScreen>

#include <algorithm>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "tools/tool_bar_layout.h"
#include "settings/code_page_437.h"

namespace {

QPointer<BalloonWindow> TheBalloon;

// The balloon's outline: a rounded box of 160 x 60 with a triangular tail below it. The shape is
// laid out with y up from the bottom left, as the balloon is specified; Qt's y runs down.
struct BalloonShape {
  QPainterPath box;
  QPainterPath tail;
};

BalloonShape balloonShape(bool tailRight, int h)
{
  const auto at = [h](qreal x, qreal y) { return QPointF(x + 0.5, h - 1 - y + 0.5); };
  BalloonShape shape;
  shape.box.addRoundedRect(QRectF(at(0, 79), at(159, 20)), 20, 20);
  if (tailRight) {
    shape.tail.moveTo(at(139, 20));
    shape.tail.lineTo(at(119, 0));
    shape.tail.lineTo(at(119, 20));
  } else {
    shape.tail.moveTo(at(20, 20));
    shape.tail.lineTo(at(40, 0));
    shape.tail.lineTo(at(40, 20));
  }
  shape.tail.closeSubpath();
  return shape;
}

QColor rgb(uint32_t value)
{
  return QColor(static_cast<int>((value >> 16) & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>(value & 0xFF));
}

} // namespace

BalloonWindow::BalloonWindow(const QByteArray& text, bool tailRight, QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      m_text(QString::fromStdU16String(cp437ToUnicode(std::string_view(text.constData(), static_cast<size_t>(text.size()))))),
      m_tailRight(tailRight)
{
  setObjectName(QStringLiteral("123"));
  setProperty("windowClass", QStringLiteral("TavixTH"));
  setWindowTitle(QStringLiteral("Help"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(BalloonWidth, BalloonHeight);
  // The window is cut to the balloon's outline: a see-through background shows black corners
  // where no compositor runs, a shaped window shows the desktop there everywhere. The outline's
  // pen reaches half a pixel past the path, which the mask keeps.
  const BalloonShape shape = balloonShape(tailRight, BalloonHeight);
  QPainterPathStroker stroker;
  stroker.setWidth(2);
  const QPainterPath outline = (shape.box + shape.tail) + stroker.createStroke(shape.box + shape.tail);
  setMask(QRegion(outline.simplified().toFillPolygon().toPolygon()));
}

BalloonWindow* BalloonWindow::show(const QByteArray& text, bool tailRight, int x, int y, QWidget* owner)
{
  hideCurrent();
  TheBalloon = new BalloonWindow(text, tailRight, owner);
  // Whole on the screen it is asked on, whatever the tool bar's place.
  const QScreen* screen = QGuiApplication::screenAt(QPoint(x + BalloonWidth / 2, y + BalloonHeight / 2));
  if (screen == nullptr)
    screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->availableGeometry();
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - BalloonWidth));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - BalloonHeight));
  }
  TheBalloon->move(x, y);
  TheBalloon->QWidget::show();
  return TheBalloon;
}

void BalloonWindow::hideCurrent()
{
  if (TheBalloon) {
    TheBalloon->hide();
    TheBalloon->deleteLater();
    TheBalloon = nullptr;
  }
}

BalloonWindow* BalloonWindow::current()
{
  return TheBalloon;
}

void BalloonWindow::mousePressEvent(QMouseEvent* event)
{
  // The right button on the balloon itself is swallowed: only its release on the button ends it.
  event->accept();
}

void BalloonWindow::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor fill = rgb(colourRgb(UserSettings.balloonColour));
  // The shape is laid out with y up from the bottom left, as the balloon is specified; Qt's y
  // runs down, so every y is taken from the height.
  const int h = height();
  const auto at = [h](qreal x, qreal y) { return QPointF(x + 0.5, h - 1 - y + 0.5); };
  const BalloonShape shape = balloonShape(m_tailRight, h);
  const QPainterPath& box = shape.box;
  const QPainterPath& tail = shape.tail;
  // The few pixels the mask keeps beyond the outline are in the balloon's colour, never black.
  painter.fillRect(rect(), fill);
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(fill);
  painter.drawPath(box);
  painter.drawPath(tail);
  // The joint between box and tail in the balloon colour, so that they read as one outline.
  painter.setPen(QPen(fill, 2));
  if (m_tailRight)
    painter.drawLine(at(138, 20), at(120, 20));
  else
    painter.drawLine(at(21, 20), at(39, 20));
  painter.setPen(Qt::black);
  painter.drawText(QRect(0, 0, width(), height() - height() / 4), Qt::AlignCenter, m_text);
}
