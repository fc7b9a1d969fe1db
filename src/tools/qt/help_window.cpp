#include "tools/qt/help_window.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiArea>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "settings/colour_table.h"
#include "settings/layout_state.h"
#include "settings/qt/pictures.h"
#include "settings/user_settings.h"

namespace {

// The scroll bar counts one position beyond the last line; Down stops short of it.
constexpr int ScrollRange = HelpLineCount;
constexpr int LastPosition = HelpLineCount - 1;
// Lines the title picture stands above the text, and its width in lines.
constexpr int TitleLines = 6;
constexpr int TitleWidthLines = 15;

QColor colourOf(int index, uint32_t background)
{
  return QColor(QRgb(colourRgb(index, background)));
}

// The surface the help text is painted on. Keys, clicks and the wheel go to its window.
class HelpPage : public QWidget {
public:
  explicit HelpPage(HelpWindow& window) : QWidget(&window), m_window(window)
  {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

protected:
  bool event(QEvent* event) override
  {
    // F3 closes this window, so the main window's Terminate shortcut must not take it here.
    if (event->type() == QEvent::ShortcutOverride) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_F3 && key->modifiers() == Qt::NoModifier) {
        event->accept();
        return true;
      }
    }
    return QWidget::event(event);
  }
  void paintEvent(QPaintEvent* event) override { m_window.paintPage(event); }
  void keyPressEvent(QKeyEvent* event) override
  {
    if (!m_window.pageKey(event->key()))
      QWidget::keyPressEvent(event);
  }
  void mousePressEvent(QMouseEvent* event) override
  {
    if (event->button() == Qt::LeftButton)
      update();
  }
  void wheelEvent(QWheelEvent* event) override
  {
    // Not a message of the window's own, but expected of it: three lines a notch.
    const int notches = event->angleDelta().y() / 120;
    for (int i = 0; i < std::abs(notches) * 3; ++i)
      notches > 0 ? m_window.lineUp() : m_window.lineDown();
    event->accept();
  }

private:
  HelpWindow& m_window;
};

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QMdiSubWindow(parent)
{
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Help"));
  setWindowIcon(pictureIcon(257));

  // The page is laid into the frame rather than made its widget(): the main window takes a
  // frame's widget for the view that last had the focus, and this window is no view.
  auto* content = new QWidget(this);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  m_page = new HelpPage(*this);
  m_page->setParent(content);
  m_scrollBar = new QScrollBar(Qt::Vertical, content);
  m_scrollBar->setRange(0, ScrollRange);
  m_scrollBar->setFocusPolicy(Qt::NoFocus);
  row->addWidget(m_page, 1);
  row->addWidget(m_scrollBar);
  column->addLayout(row, 1);
  // The longest lines are wider than a view's window: they are reached sideways, never cut.
  m_sideScrollBar = new QScrollBar(Qt::Horizontal, content);
  m_sideScrollBar->setObjectName(QStringLiteral("helpSideScrollBar"));
  m_sideScrollBar->setFocusPolicy(Qt::NoFocus);
  column->addWidget(m_sideScrollBar);
  layout()->addWidget(content);
  setFocusProxy(m_page);
  connect(m_scrollBar, &QScrollBar::actionTriggered, this, &HelpWindow::scrollBarAction);
  connect(m_sideScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
    if (value != m_sideOffset) {
      m_sideOffset = value;
      m_page->update();
    }
  });
}

void HelpWindow::resizeEvent(QResizeEvent* event)
{
  QMdiSubWindow::resizeEvent(event);
  showSidePosition();
}

int HelpWindow::textWidth()
{
  const int h = lineHeight();
  const int c = std::max(1, static_cast<int>(UserSettings.columnWidth));
  const QFontMetrics metrics(m_font.font1());
  int widest = TitleWidthLines * h;
  for (int line = 0; line < HelpLineCount; ++line) {
    const HelpLine& help = HelpText[line];
    const int x = help.text[0] == '-' ? 2 * c + 3 * h : c;
    widest = std::max(widest, x + metrics.horizontalAdvance(QString::fromLatin1(help.text)) + c);
  }
  return widest;
}

void HelpWindow::showSidePosition()
{
  const int page = std::max(1, m_page->width());
  const int beyond = std::max(0, textWidth() - page);
  m_sideScrollBar->setRange(0, beyond);
  m_sideScrollBar->setPageStep(page);
  m_sideScrollBar->setSingleStep(std::max(1, static_cast<int>(UserSettings.columnWidth)));
  m_sideScrollBar->setVisible(beyond > 0);
  m_sideOffset = std::min(m_sideOffset, beyond);
  m_sideScrollBar->setValue(m_sideOffset);
}

void HelpWindow::scrollSideways(int pixels)
{
  m_sideScrollBar->setValue(std::clamp(m_sideOffset + pixels, 0, m_sideScrollBar->maximum()));
}

bool HelpWindow::event(QEvent* event)
{
  // Help on an open window raises it; brought to the front of the client, it becomes the
  // active window there too, as a shown and activated window does.
  if (event->type() == QEvent::ZOrderChange && isVisible()) {
    QMdiArea* client = mdiArea();
    if (client != nullptr && client->activeSubWindow() != this &&
        client->subWindowList(QMdiArea::StackingOrder).value(client->subWindowList().size() - 1) == this)
      client->setActiveSubWindow(this);
  }
  return QMdiSubWindow::event(event);
}

int HelpWindow::lineHeight() const
{
  return std::max(1, static_cast<int>(UserSettings.lineHeight));
}

int HelpWindow::pageLines() const
{
  return m_page->height() / lineHeight();
}

void HelpWindow::showPosition()
{
  m_scrollBar->setRange(0, ScrollRange);
  m_scrollBar->setPageStep(std::max(1, pageLines()));
  m_scrollBar->setSliderPosition(m_position);
  m_scrollBar->setValue(m_position);
}

void HelpWindow::lineUp()
{
  const int h = lineHeight();
  if (m_position > 0) {
    m_page->scroll(0, h);
    --m_position;
  }
  m_page->update(0, 0, m_page->width(), 2 * h);
  showPosition();
}

void HelpWindow::lineDown()
{
  const int h = lineHeight();
  ++m_position;
  if (m_position >= ScrollRange)
    m_position = LastPosition;
  else
    m_page->scroll(0, -h);
  m_page->update(0, m_page->height() - 2 * h, m_page->width(), 2 * h);
  showPosition();
}

void HelpWindow::pageUp()
{
  m_position = std::max(0, m_position - pageLines() + 1);
  m_page->update();
  showPosition();
}

void HelpWindow::pageDown()
{
  m_position = std::min(LastPosition, m_position + pageLines() - 1);
  m_page->update();
  showPosition();
}

void HelpWindow::toTop()
{
  m_position = 0;
  m_page->update();
  showPosition();
}

void HelpWindow::toBottom()
{
  m_position = LastPosition;
  m_page->update();
  showPosition();
}

void HelpWindow::moveTo(int position)
{
  m_position = position;
  m_page->update();
  showPosition();
}

void HelpWindow::scrollBarAction(int action)
{
  switch (action) {
  case QAbstractSlider::SliderSingleStepSub: lineUp(); break;
  case QAbstractSlider::SliderSingleStepAdd: lineDown(); break;
  case QAbstractSlider::SliderPageStepSub: pageUp(); break;
  case QAbstractSlider::SliderPageStepAdd: pageDown(); break;
  case QAbstractSlider::SliderMove: moveTo(m_scrollBar->sliderPosition()); break;
  default: break;
  }
  // The slider settles where this window put it, not where its own step would have.
  m_scrollBar->setSliderPosition(m_position);
}

bool HelpWindow::pageKey(int key)
{
  switch (key) {
  case Qt::Key_Up: lineUp(); return true;
  case Qt::Key_Down: lineDown(); return true;
  case Qt::Key_PageUp: pageUp(); return true;
  case Qt::Key_PageDown: pageDown(); return true;
  case Qt::Key_Home: toTop(); return true;
  case Qt::Key_End: toBottom(); return true;
  case Qt::Key_Left: scrollSideways(-std::max(1, static_cast<int>(UserSettings.columnWidth))); return true;
  case Qt::Key_Right: scrollSideways(std::max(1, static_cast<int>(UserSettings.columnWidth))); return true;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    m_page->update();
    return true;
  case Qt::Key_F3:
    close();
    return true;
  default:
    return false;
  }
}

void HelpWindow::loadPictures(int h)
{
  m_title = loadPicture(HelpTitlePicture, QSize(TitleWidthLines * h, TitleLines * h));
  const QSize side(3 * h, 3 * h);
  for (int i = 0; i < HelpPictureCount; ++i)
    m_pictures[i] = loadPicture(HelpPictures[i].picture, side);
  m_picturesLoaded = true;
}

void HelpWindow::paintPage(QPaintEvent* event)
{
  const int h = lineHeight();
  const int c = std::max(1, static_cast<int>(UserSettings.columnWidth));
  const int r = 3 * h;
  if (!m_picturesLoaded)
    loadPictures(h);

  QPainter painter(m_page);
  painter.setFont(m_font.font1());
  const uint32_t background = colourRgb(UserSettings.backColour);
  painter.fillRect(m_page->rect(), colourOf(UserSettings.backColour, background));
  const int pageWidth = std::max(m_page->width(), textWidth());
  const QRect update = event->rect().translated(m_sideOffset, 0);
  // Everything is drawn at its place in the whole text; the sideways scroll moves it left.
  painter.translate(-m_sideOffset, 0);

  // Top-down coordinates: line i has its baseline (i + 7 - p) lines below the window's top, so
  // that line 0 sits under the six lines of the title picture while p is at most 6.
  const int p = m_position;
  if (p <= TitleLines) {
    const QRect title(std::max(0, (m_page->width() - TitleWidthLines * h) / 2), -p * h, m_title.width(),
                      m_title.height());
    if (title.intersects(update))
      painter.drawPixmap(title.topLeft(), m_title);
  }
  const int first = p <= TitleLines ? 0 : p - TitleLines;
  for (int line = first; line < HelpLineCount; ++line) {
    const int baseline = (line + TitleLines + 1 - p) * h;
    if (baseline - r > m_page->height())
      break;
    const HelpLine& help = HelpText[line];
    if (QRect(0, baseline - h, pageWidth, 2 * h).intersects(update)) {
      painter.setPen(colourOf(help.colour, background));
      const int x = help.text[0] == '-' ? 2 * c + r : c;
      painter.drawText(QPoint(x, baseline), QString::fromLatin1(help.text));
    }
    // A picture covers its line and the two above, beside the indented description.
    for (int i = 0; i < HelpPictureCount; ++i) {
      if (HelpPictures[i].line == line) {
        const QPixmap& picture = m_pictures[i];
        const QRect where(c, baseline - picture.height(), picture.width(), picture.height());
        if (where.intersects(update))
          painter.drawPixmap(where.topLeft(), picture);
      }
    }
  }
}

HelpWindow* OpenHelpWindow(QMdiArea& client)
{
  auto* help = new HelpWindow;
  client.addSubWindow(help);
  // Where the next view would go, in the client's coordinates (origin bottom left).
  const int clientHeight = client.viewport()->height();
  help->setGeometry(Layout.CascadeX, clientHeight - Layout.CascadeY - Layout.ChildHeight, Layout.ChildWidth,
                    Layout.ChildHeight);
  help->show();
  client.setActiveSubWindow(help);
  help->page()->setFocus();
  return help;
}
