#pragma once
// The pixels a widget shows, read back from its window's backing store rather than painted
// afresh as QWidget::grab would, and how they compare with a full repaint of the same state.

#include <QDir>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QtTest>

// Lets every paint that is due reach the backing store.
inline void settlePaints()
{
  for (int i = 0; i < 3; ++i)
    QTest::qWait(10);
}

// The pixels `widget` shows now, as they stand in its window's backing store.
inline QImage shownPixels(QWidget* widget)
{
  settlePaints();
  QWidget* top = widget->window();
  const QPoint at = widget->mapTo(top, QPoint(0, 0));
  return top->screen()->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height()).toImage();
}

// Where two pictures first differ, for the failure message; empty when they agree.
inline QString firstDifference(const QImage& a, const QImage& b)
{
  if (a.size() != b.size())
    return QStringLiteral("sizes differ");
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y))
        return QStringLiteral("first at (%1, %2): %3 instead of %4")
            .arg(x)
            .arg(y)
            .arg(a.pixel(x, y), 8, 16)
            .arg(b.pixel(x, y), 8, 16);
  return QString();
}

// Whether what `widget` shows now equals what it shows once repainted whole. When it does not,
// both pictures are saved under the temporary folder, named after `step`, and a warning says
// where they first differ.
inline bool agreesWithFullRepaint(QWidget* widget, const QString& step)
{
  const QImage shown = shownPixels(widget);
  widget->update();
  const QImage full = shownPixels(widget);
  const QString difference = firstDifference(shown, full);
  if (difference.isEmpty())
    return true;
  QString name = step;
  for (QChar& c : name)
    if (!c.isLetterOrNumber())
      c = '_';
  const QString stem = QDir::temp().filePath(QStringLiteral("view_pixels_%1").arg(name));
  shown.save(stem + "_shown.png");
  full.save(stem + "_full.png");
  qWarning("%s: %s (pictures in %s_*.png)", qPrintable(step), qPrintable(difference), qPrintable(stem));
  return false;
}
