#include "view/qt/view_frame.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "settings/qt/pictures.h"
#include "settings/user_settings.h"
#include "document/view_lifecycle.h"
#include "document/view_slot.h"
#include "view/qt/qt_canvas.h"
#include "view/qt/view_font.h"
#include "view/title_position.h"

namespace {

std::optional<int> slotOfFrame(const ViewFrame* frame)
{
  for (int i = 0; i < ViewSlotCount; ++i)
    if (ViewSlots[i].inUse() && ViewSlots[i].frame == frame)
      return i;
  return std::nullopt;
}

} // namespace

ViewFrame::ViewFrame(DocumentHost& host, QWidget* parent) : QMdiSubWindow(parent), m_host(host)
{
  setAttribute(Qt::WA_DeleteOnClose, false);
  setWindowIcon(pictureIcon(257));
}

void ViewFrame::closeEvent(QCloseEvent* event)
{
  if (const std::optional<int> slot = slotOfFrame(this); slot && !ReleaseView(*slot, m_host)) {
    event->ignore();
    return;
  }
  QMdiSubWindow::closeEvent(event);
}

QString ViewFrame::positionText() const
{
  const std::optional<int> slot = slotOfFrame(this);
  if (!slot || UserSettings.statementNo == 0 || ViewSlots[*slot].recordCount < 1)
    return QString();
  const TitlePosition position = titlePosition(ViewSlots[*slot]);
  return QString::fromLatin1(position.text, position.length);
}

QRect ViewFrame::titleLabelRect() const
{
  QStyleOptionTitleBar option;
  option.initFrom(this);
  option.subControls = QStyle::SC_All;
  option.titleBarFlags = windowFlags();
  option.titleBarState = static_cast<int>(windowState());
  option.text = windowTitle();
  const int height = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
  option.rect = QRect(0, 0, width(), height);
  QRect label = style()->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, this);
  // Some styles let the label run under the title-bar buttons: stop it at the first of them.
  for (const auto button : {QStyle::SC_TitleBarMinButton, QStyle::SC_TitleBarNormalButton, QStyle::SC_TitleBarMaxButton,
                            QStyle::SC_TitleBarCloseButton, QStyle::SC_TitleBarShadeButton,
                            QStyle::SC_TitleBarContextHelpButton}) {
    const QRect box = style()->subControlRect(QStyle::CC_TitleBar, &option, button, this);
    if (box.isValid() && box.left() > label.center().x() && box.left() <= label.right())
      label.setRight(box.left() - 6);
  }
  return label;
}

void ViewFrame::refreshPosition()
{
  if (positionText() != m_shownPosition)
    update(titleLabelRect());
}

void ViewFrame::paintEvent(QPaintEvent* event)
{
  QMdiSubWindow::paintEvent(event);
  m_shownPosition = positionText();
  const std::optional<int> slot = slotOfFrame(this);
  if (m_shownPosition.isEmpty() || !slot || isMinimized())
    return;
  const QRect label = titleLabelRect();
  if (label.isEmpty())
    return;
  // The position is drawn right-aligned and vertically centred in the title's label, in a
  // fixed-pitch face as wide as the view's columns.
  const QFont font = ViewFont::tavixFace(std::max(1, UserSettings.columnWidth), std::min(label.height(), 16));
  const QFontMetrics fontMetrics(font);
  ViewMetrics metrics;
  metrics.columnWidth = std::max(1, UserSettings.columnWidth);
  metrics.lineHeight = fontMetrics.height();
  metrics.descender = fontMetrics.descent();
  metrics.width = label.width();
  metrics.height = label.height();
  QPainter painter(this);
  painter.setClipRect(label);
  QtCanvas canvas(painter, QPoint(label.left(), label.top() + label.height()), metrics, font, font);
  const int baseline = (label.height() - fontMetrics.height()) / 2 + fontMetrics.descent();
  drawTitlePosition(canvas, titlePosition(ViewSlots[*slot]), label.width(), baseline, metrics.columnWidth);
}
