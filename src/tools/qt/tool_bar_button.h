#pragma once
// One picture button of the tool bar window, drawn by the program: its picture stretched over
// the button, inverted while pressed, with a green frame while it has the default emphasis.
// The right button held on it shows its balloon.

#include <QAbstractButton>
#include <functional>

class ToolBarButton : public QAbstractButton {
  Q_OBJECT
public:
  ToolBarButton(int commandId, int bitmapId, QWidget* parent);

  int commandId() const { return m_commandId; }
  // The picture the button shows now: Tab and Include follow their settings.
  int pictureId() const;

  // Called with true when the right button goes down on the button, false when it is released.
  std::function<void(ToolBarButton*, bool)> onBalloon;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  int m_commandId;
  int m_bitmapId;
};
