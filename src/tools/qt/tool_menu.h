#pragma once
// The tool menu: the tool bar as a second menu bar directly under the action bar, one square
// picture item per configured command, "Tool_bar_sze" pixels on a side, in as many rows as the
// frame's width needs.

#include <QHash>
#include <QPixmap>
#include <QWidget>
#include <functional>

class ToolMenu : public QWidget {
  Q_OBJECT
public:
  // The items are the configured buttons as they are now; a later change of the button table
  // shows from the next start. `run` receives the command of a chosen item.
  ToolMenu(std::function<void(int)> run, QWidget* parent);

  int itemCount() const { return static_cast<int>(m_commands.size()); }
  int itemSide() const { return m_side; }
  // The rectangle of item `index`, in the menu's coordinates.
  QRect itemRect(int index) const;
  // The picture item `index` shows now: Include follows its setting.
  int pictureId(int index) const;
  int highlighted() const { return m_highlighted; }
  int itemsPerRow() const;

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  int itemAt(const QPoint& position) const;
  // As high as the rows of items at `width` need.
  void fitRows(int width);
  QPixmap picture(int index);

  std::function<void(int)> m_run;
  QList<int> m_commands;
  QList<int> m_bitmaps;
  int m_side;
  int m_highlighted = -1;
  QHash<int, QPixmap> m_pictures;  // by picture id, at the item's size
};
