#pragma once
// The program's pictures (resources/pictures/<id>.svg), rendered at the size asked.

#include <QIcon>
#include <QPixmap>

QPixmap loadPicture(int id, const QSize& size);

// A window icon of picture `id`, drawn at the sizes title bars, task lists and switchers ask for.
QIcon pictureIcon(int id);
