#include "tools/qt/balloon_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "tools/tool_bar_layout.h"
#include "settings/code_page_437.h"

namespace {

QPointer<BalloonWindow> TheBalloon;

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
  setAttribute(Qt::WA_TranslucentBackground);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(BalloonWidth, BalloonHeight);
}

BalloonWindow* BalloonWindow::show(const QByteArray& text, bool tailRight, int x, int y, QWidget* owner)
{
  hideCurrent();
  TheBalloon = new BalloonWindow(text, tailRight, owner);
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
  QPainterPath box;
  box.addRoundedRect(QRectF(at(0, 79), at(159, 20)), 20, 20);
  QPainterPath tail;
  if (m_tailRight) {
    tail.moveTo(at(139, 20));
    tail.lineTo(at(119, 0));
    tail.lineTo(at(119, 20));
  } else {
    tail.moveTo(at(20, 20));
    tail.lineTo(at(40, 0));
    tail.lineTo(at(40, 20));
  }
  tail.closeSubpath();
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
