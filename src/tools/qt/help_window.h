#pragma once
// The quick-reference help window inside the main client: the help text with its pictures,
// scrolled a line at a time by its own scroll bar and keys.

#include <QMdiSubWindow>
#include <QPixmap>
#include <array>

#include "tools/help_table.h"
#include "view/qt/view_font.h"

class QMdiArea;
class QScrollBar;

class HelpWindow : public QMdiSubWindow {
  Q_OBJECT
public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // The first line shown, counted as the scroll bar counts: 0 shows the title picture whole,
  // above 6 the picture is gone and line p - 6 is at the top.
  int position() const { return m_position; }
  QScrollBar* scrollBar() const { return m_scrollBar; }
  // Lines longer than the window is wide scroll sideways; the pixels the text is moved left.
  QScrollBar* sideScrollBar() const { return m_sideScrollBar; }
  int sideOffset() const { return m_sideOffset; }
  // What the text is painted on; it takes the keys.
  QWidget* page() const { return m_page; }

  // The scroll bar's and keys' operations.
  void lineUp();
  void lineDown();
  void pageUp();
  void pageDown();
  void toTop();
  void toBottom();
  void moveTo(int position);
  // Sideways by `pixels` (negative: to the left), within the widest line.
  void scrollSideways(int pixels);

  // Paints the text, the title picture and the button pictures for the position and page size.
  void paintPage(QPaintEvent* event);
  // A key pressed in the page; false for keys the window does not take.
  bool pageKey(int key);

protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void scrollBarAction(int action);
  void showPosition();
  void showSidePosition();
  int textWidth();
  int lineHeight() const;
  int pageLines() const;
  void loadPictures(int h);

  QWidget* m_page = nullptr;
  QScrollBar* m_scrollBar = nullptr;
  QScrollBar* m_sideScrollBar = nullptr;
  int m_position = 0;
  int m_sideOffset = 0;
  ViewFont m_font;
  // Loaded at the first paint, at the sizes the view font gives then, and kept with the window.
  bool m_picturesLoaded = false;
  QPixmap m_title;
  std::array<QPixmap, HelpPictureCount> m_pictures;
};

// The Help command's window: a new help window at the place and size of the next view, shown
// and active, scrolled to its top.
HelpWindow* OpenHelpWindow(QMdiArea& client);
