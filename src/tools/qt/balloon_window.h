#pragma once
// The balloon help window: a speech balloon in the balloon colour with a button's name, shown
// while the right mouse button is held on a tool bar button or a tool menu item.

#include <QPointer>
#include <QString>
#include <QWidget>

class BalloonWindow : public QWidget {
  Q_OBJECT
public:
  // `text` is the button's name as stored (code page 437 bytes); `tailRight` puts the tail
  // under the right end of the box instead of the left.
  BalloonWindow(const QByteArray& text, bool tailRight, QWidget* owner);

  QString text() const { return m_text; }
  bool tailOnRight() const { return m_tailRight; }

  // At most one balloon at a time: the previous one goes when the next is shown.
  // (x, y) is the balloon's top left corner on the screen.
  static BalloonWindow* show(const QByteArray& text, bool tailRight, int x, int y, QWidget* owner);
  static void hideCurrent();
  static BalloonWindow* current();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

private:
  QString m_text;
  bool m_tailRight;
};
