#pragma once
// The program's pictures (resources/pictures/<id>.svg), rendered at the size asked.

#include <QPixmap>

QPixmap loadPicture(int id, const QSize& size);
