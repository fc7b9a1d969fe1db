/*
 * Renders numbered SVG resources into pixmaps; pictureIcon has loadPicture draw each side afresh,
 * so small icons are not scaled-down large ones.
 */
#include "settings/qt/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap loadPicture(int id, const QSize& size)
{
  QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(id));
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  // A picture that fails to load leaves the pixmap fully transparent.
  if (renderer.isValid()) {
    QPainter painter(&picture);
    renderer.render(&painter);
  }
  return picture;
}

QIcon pictureIcon(int id)
{
  QIcon icon;
  for (const int side : {16, 22, 24, 32, 48, 64, 128, 256})
    icon.addPixmap(loadPicture(id, QSize(side, side)));
  return icon;
}
