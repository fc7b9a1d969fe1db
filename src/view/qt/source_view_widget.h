#pragma once
// The client of a source view: paints its slot through the renderer and turns Qt's input into
// the view logic's operations. The text area is the viewport; the frame's two scroll bars are
// the scroll area's own.

#include <QAbstractScrollArea>
#include <QRect>
#include <QTimer>
#include <optional>

#include "view/qt/view_renderer.h"

struct ViewSlot;
class WidgetViewHost;
class ViewHost;

class SourceViewWidget : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit SourceViewWidget(QWidget* parent = nullptr);
  ~SourceViewWidget() override;

  // The slot whose client this widget is, or -1 once the view was released.
  int slotIndex() const;
  // What the view logic asks of this window, for commands that act on the view from outside it.
  ViewHost& viewHost() const;

  // Steps between two lines of auto-scroll while a drag holds the pointer outside the text.
  static constexpr int AutoScrollIntervalMs = 40;

protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

private:
  friend class WidgetViewHost;

  ViewSlot* slot() const;
  // View coordinates (origin bottom left, y up) of a viewport position.
  QPoint toView(const QPoint& position) const;
  void verticalAction(int action);
  void horizontalAction(int action);
  void verticalValueChanged(int value);
  void horizontalValueChanged(int value);
  void autoScrollTick();
  void stopAutoScroll();
  // The caret is part of the picture: when it moves, both its old and its new place repaint.
  // It then shows at once and flashes on from there.
  void refreshCaret();
  QRect caretRect() const;
  void restartCaretFlash();
  void flashCaret();
  // The pixels inside `area` (view coordinates) were moved by (dx, dy): what the move got wrong,
  // compared with a full paint of the view as it is now, is painted again.
  void pixelsMoved(int dx, int dy, const ViewRect& area);

  ViewRenderer m_renderer;
  WidgetViewHost* m_host;
  QTimer m_autoScroll;
  int m_autoScrollY = 0;
  QPoint m_wheelRest;           // wheel turns not yet a whole step, sideways and up and down
  QRect m_caretRect;            // where the caret was last painted, viewport coordinates
  QTimer m_caretFlash;
  bool m_caretOn = true;        // the flashing caret's present phase
  std::optional<ScreenPicture> m_picture;  // what the viewport's pixels show, as of the last paint or move
  bool m_awaitingPaint = false; // a Delete was handled and the view has not painted since
  bool m_rightDoubleClick = false; // the release that ends a right double click is no second click
};
