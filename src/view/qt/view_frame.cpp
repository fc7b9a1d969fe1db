#include "view/qt/view_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>

#include "settings/qt/pictures.h"
#include "settings/qt/window_services.h"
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

QStyleOptionTitleBar ViewFrame::titleBarOptions() const
{
  // As the sub-window itself describes its title bar to the style.
  QStyleOptionTitleBar option;
  option.initFrom(this);
  option.subControls = QStyle::SC_All;
  option.activeSubControls = QStyle::SC_None;
  option.state &= ~QStyle::State_MouseOver;
  option.titleBarFlags = windowFlags();
  option.titleBarState = static_cast<int>(windowState());
  option.icon = windowIcon().isNull() ? style()->standardIcon(QStyle::SP_TitleBarMenuButton, nullptr, this)
                                      : windowIcon();
  QPalette palette = option.palette;
  palette.setColor(QPalette::Active, QPalette::Base, palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Dark));
  palette.setColor(QPalette::Inactive, QPalette::Base, palette.color(QPalette::Inactive, QPalette::Dark));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText, palette.color(QPalette::Inactive, QPalette::Window));
  option.palette = palette;
  if (windowState() & Qt::WindowActive) {
    option.state |= QStyle::State_Active;
    option.titleBarState |= QStyle::State_Active;
    option.palette.setCurrentColorGroup(QPalette::Active);
  } else {
    option.state &= ~QStyle::State_Active;
    option.palette.setCurrentColorGroup(QPalette::Inactive);
  }
  option.text = windowTitle();
  option.fontMetrics = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"));
  const int border = style()->styleHint(QStyle::SH_TitleBar_NoBorder, &option, this) ? 0 : 4;
  const int height = style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, this);
  option.rect = QRect(border, border, width() - 2 * border, height);
  return option;
}

QRect ViewFrame::titleLabelRect() const
{
  const QStyleOptionTitleBar option = titleBarOptions();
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

QRect ViewFrame::positionRect(const QString& position) const
{
  const QRect label = titleLabelRect();
  const int width = std::min(label.width(), static_cast<int>(position.size()) * std::max(1, UserSettings.columnWidth));
  return QRect(label.right() + 1 - width, label.top(), width, label.height());
}

bool ViewFrame::showsModified() const
{
  const std::optional<int> slot = slotOfFrame(this);
  return slot && ViewSlots[*slot].has(Modified);
}

void ViewFrame::refreshModifiedMark()
{
  if (showsModified() != m_shownModified)
    update(titleLabelRect());
}

QString ViewFrame::titleText() const
{
  const QString position = positionText();
  // The mark leads, so that eliding a long name never takes it away.
  const QString title = (showsModified() ? modifiedMark() : QString()) + visibleTitle(windowTitle());
  if (isMinimized())
    return title;
  // The name gives way in its middle, so that its start and the file's own name at its end stay
  // in sight, left of the position when there is one.
  const QRect label = titleLabelRect();
  const int room = label.width() - (position.isEmpty() ? 0 : positionRect(position).width() + PositionGap);
  // Measured in bold: styles that draw the title bold draw it no narrower than that.
  QFont font = QApplication::font("QMdiSubWindowTitleBar");
  font.setBold(true);
  return QFontMetrics(font).elidedText(title, Qt::ElideMiddle, std::max(0, room));
}

void ViewFrame::refreshPosition()
{
  if (positionText() != m_shownPosition)
    update(titleLabelRect());
}

void ViewFrame::paintEvent(QPaintEvent* event)
{
  QMdiSubWindow::paintEvent(event);
  const QString position = positionText();
  const std::optional<int> slot = slotOfFrame(this);
  const QRect label = titleLabelRect();
  // Paints of the view beneath (it lets the frame show through) reach no part of the title.
  if (!slot || isMinimized() || label.isEmpty() || !event->region().intersects(label))
    return;
  const QString title = titleText();
  if ((QRegion(label) - event->region()).isEmpty())
    m_shownModified = showsModified();
  // Where the title may go: the whole label, or the part left of the position.
  const QRect box =
      position.isEmpty() ? QRect(label.right() + 1, label.top(), 0, label.height()) : positionRect(position);
  QPainter painter(this);
  if (!position.isEmpty() || title != windowTitle()) {
    // The title again, elided in its middle, over the one the frame drew elided at its end
    // across the whole label.
    QStyleOptionTitleBar option = titleBarOptions();
    option.subControls = QStyle::SC_TitleBarLabel;
    if (!position.isEmpty())
      option.rect.setRight(option.rect.right() - (box.width() + PositionGap));
    option.text = title;
    painter.save();
    // A style may draw the text past its label; the position keeps its place regardless.
    painter.setClipRect(QRect(label.left(), label.top(), box.left() - label.left(), label.height()));
    painter.setFont(QApplication::font("QMdiSubWindowTitleBar"));
    style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, this);
    painter.restore();
  }
  if (position.isEmpty()) {
    if ((QRegion(label) - event->region()).isEmpty())
      m_shownPosition = QString();
    return;
  }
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
  painter.setClipRect(label);
  QtCanvas canvas(painter, QPoint(label.left(), label.top() + label.height()), metrics, font, font);
  const int baseline = (label.height() - fontMetrics.height()) / 2 + fontMetrics.descent();
  drawTitlePosition(canvas, titlePosition(ViewSlots[*slot]), label.width(), baseline, metrics.columnWidth);
  // Only a paint that covered the whole position shows it; a paint of some other part of the
  // frame leaves the title bar as it was.
  if ((QRegion(box) - event->region()).isEmpty())
    m_shownPosition = position;
}
