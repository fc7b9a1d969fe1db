#include "settings/qt/pictures.h"

#include <QPainter>
#include <QSvgRenderer>

QPixmap loadPicture(int id, const QSize& size)
{
  QSvgRenderer renderer(QStringLiteral(":/pictures/%1.svg").arg(id));
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  if (renderer.isValid()) {
    QPainter painter(&picture);
    renderer.render(&painter);
  }
  return picture;
}
