#pragma once
// The client of a source view: shows the records of its slot.

#include <QWidget>

#include "view/qt/view_renderer.h"

class SourceViewWidget : public QWidget {
  Q_OBJECT
public:
  explicit SourceViewWidget(QWidget* parent = nullptr);

  // The slot whose client this widget is, or -1 once the view was released.
  int slotIndex() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  void scrollBy(int records);

  ViewRenderer m_renderer;
};
