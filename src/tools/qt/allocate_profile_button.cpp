#include "tools/qt/allocate_profile_button.h"

#include <QPainter>

#include "settings/colour_table.h"

namespace {

QColor standard(int index)
{
  return QColor::fromRgb(static_cast<QRgb>(colourRgb(index)));
}

} // namespace

AllocateProfileButton::AllocateProfileButton(QWidget* parent) : QPushButton(QStringLiteral("Profile"), parent)
{
}

void AllocateProfileButton::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  const QRect area = rect();
  painter.fillRect(area, palette().color(QPalette::Button));

  QColor text = standard(2);          // red
  QColor background = standard(15);   // pale grey
  if (isDown()) {
    text = Qt::white;
    background = standard(10);        // dark red
  } else if (isDefault()) {
    text = Qt::white;
    background = standard(2);
  }
  // The text overpaints its own box in the background colour, as text drawn with an opaque
  // background does; the button's face shows around it.
  const QString label = QStringLiteral("Profile");
  const QRect box = painter.fontMetrics().boundingRect(area, Qt::AlignCenter, label);
  painter.fillRect(box, background);
  if (isDown()) {
    // Half-toned: the text shows at half strength while the button is held.
    text.setAlpha(128);
  }
  painter.setPen(text);
  painter.drawText(area, Qt::AlignCenter, label);

  const int left = area.left(), top = area.top(), right = area.right(), bottom = area.bottom();
  if (isDown()) {
    // A sunken edge one pixel inside: dark grey top and left, white right and bottom.
    painter.setPen(standard(8));
    painter.drawLine(left + 1, top + 1, right - 1, top + 1);
    painter.drawLine(left + 1, top + 1, left + 1, bottom - 1);
    painter.setPen(Qt::white);
    painter.drawLine(right - 1, top + 1, right - 1, bottom - 1);
    painter.drawLine(left + 1, bottom - 1, right - 1, bottom - 1);
  }
  painter.setPen(standard(2));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area.adjusted(0, 0, -1, -1));
}
