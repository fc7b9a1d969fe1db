#include "view/cursor_columns.h"
#include "view/qt/source_view_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QUrl>
#include <QWheelEvent>

#include "settings/layout_state.h"
#include "settings/qt/pictures.h"
#include "document/document_host.h"
#include "document/view_slot.h"
#include "view/clipboard_text.h"
#include "view/typed_text.h"
#include "settings/code_page_437.h"
#include "view/display_line.h"
#include "view/view_host.h"
#include "view/view_keys.h"
#include "view/view_mouse.h"
#include "view/view_owner.h"
#include "view/view_scroll.h"
#include "view/qt/view_frame.h"

// What the view logic asks of its window, done on the widget's viewport.
class WidgetViewHost : public ViewHost {
public:
  explicit WidgetViewHost(SourceViewWidget& view) : m_view(view) {}

  int windowWidth() const override { return m_view.viewport()->width(); }
  int windowHeight() const override { return m_view.viewport()->height(); }

  QRect toQt(const ViewRect& rect) const
  {
    return QRect(rect.left, windowHeight() - rect.top, rect.right - rect.left, rect.top - rect.bottom);
  }

  void invalidate(const ViewRect& rect) override
  {
    // A line's tallest glyphs reach over the lowest rows of the line above: they change with it.
    if (!rect.empty())
      m_view.viewport()->update(toQt({rect.left, rect.bottom, rect.right, rect.top + m_view.m_renderer.overhang()}));
  }
  void invalidateAll() override { m_view.viewport()->update(); }
  // The caret is drawn into the pixels: its old and new places repaint, not a strip.
  void invalidateCursorStrip() override { m_view.refreshCaret(); }
  void scrollPixels(int dx, int dy, const ViewRect& area) override
  {
    // The strip above the first line's band shows only the background: an up or down move leaves
    // it where it is rather than bring the descenders of a line into it.
    ViewRect moved = area;
    if (dy != 0 && moved.top >= windowHeight())
      moved.top = std::min(moved.top, metricsOf(*this).bandTop(metricsOf(*this).baselineOfRow(1)));
    // Only an opaque widget has its pixels moved rather than all repainted; the viewport is
    // opaque for as long as the move takes (see the constructor).
    QWidget* viewport = m_view.viewport();
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, true);
    viewport->scroll(dx, -dy, toQt(moved));
    viewport->setAttribute(Qt::WA_OpaquePaintEvent, false);
    m_view.pixelsMoved(dx, dy, moved);
  }
  void setVerticalScrollBar(int position, int first, int last) override
  {
    setBar(m_view.verticalScrollBar(), position, first, last);
  }
  void setHorizontalScrollBar(int position, int first, int last) override
  {
    setBar(m_view.horizontalScrollBar(), position, first, last);
  }
  void captureMouse(bool on) override
  {
    // Qt holds an implicit grab while a button is down; an explicit one only adds the moves.
    QWidget* viewport = m_view.viewport();
    if (on && QWidget::mouseGrabber() != viewport && viewport->isVisible())
      viewport->grabMouse();
    else if (!on && QWidget::mouseGrabber() == viewport)
      viewport->releaseMouse();
  }
  void setPointer(ViewPointer pointer) override
  {
    switch (pointer) {
    case ViewPointer::Arrow: m_view.viewport()->setCursor(Qt::ArrowCursor); break;
    case ViewPointer::Wait: m_view.viewport()->setCursor(Qt::WaitCursor); break;
    case ViewPointer::Drag: {
      static const QPixmap picture = loadPicture(260, QSize(32, 32));
      if (picture.isNull())
        m_view.viewport()->setCursor(Qt::ClosedHandCursor);
      else
        m_view.viewport()->setCursor(QCursor(picture));
      break;
    }
    }
  }
  void activateFrame() override
  {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(m_view.parentWidget())) {
      if (QMdiArea* area = frame->mdiArea())
        area->setActiveSubWindow(frame);
    }
    m_view.setFocus(Qt::MouseFocusReason);
  }
  void showView(WindowHandle client) override
  {
    // Every client in the slots is a view widget (the main window creates them).
    auto* view = static_cast<SourceViewWidget*>(client);
    view->m_host->activateFrame();
    view->viewport()->update();
  }
  void showMessage(const std::string& text, const std::string& title) override
  {
    if (ViewOwner* owner = viewOwner())
      owner->infoBox(text, title);
  }
  int askModified(const std::string& name) override
  {
    ViewOwner* owner = viewOwner();
    return owner != nullptr ? owner->askModified(name) : PromptCancel;
  }
  bool confirmCompile(const std::string&) override
  {
    ViewOwner* owner = viewOwner();
    const std::optional<int> slot = slotOfClient(&m_view);
    return owner != nullptr && slot && owner->confirmCompile(*slot);
  }
  std::string frameTitle(int maxLength) const override
  {
    const QWidget* frame = m_view.parentWidget();
    const QString title = frame != nullptr ? frame->windowTitle() : QString();
    return title.left(maxLength).toLocal8Bit().toStdString();
  }
  void openFile(const std::string& fileName, int language) override
  {
    if (ViewOwner* owner = viewOwner())
      owner->openFile(fileName, language);
  }
  void openCompileDialog() override
  {
    ViewOwner* owner = viewOwner();
    if (const std::optional<int> slot = slotOfClient(&m_view); owner != nullptr && slot)
      owner->openCompileDialog(*slot);
  }
  void openXrefDialog() override
  {
    ViewOwner* owner = viewOwner();
    if (const std::optional<int> slot = slotOfClient(&m_view); owner != nullptr && slot)
      owner->openXrefDialog(*slot);
  }
  void openStructureDialog() override
  {
    ViewOwner* owner = viewOwner();
    if (const std::optional<int> slot = slotOfClient(&m_view); owner != nullptr && slot)
      owner->openStructureDialog(*slot);
  }
  void openEditLineDialog() override
  {
    if (ViewOwner* owner = viewOwner())
      owner->openEditLineDialog();
  }
  void openSaveFileDialog() override
  {
    if (ViewOwner* owner = viewOwner())
      owner->openSaveFileDialog();
  }
  void closeView() override
  {
    if (QWidget* frame = m_view.parentWidget())
      frame->close();
  }
  bool setClipboardText(const std::string& bytes) override
  {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
      return false;
    clipboard->setText(QString::fromStdU16String(clipboardTextOfBytes(bytes, encoding())));
    return true;
  }
  bool clipboardText(std::optional<std::string>& text) override
  {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr)
      return false;
    const QMimeData* data = clipboard->mimeData();
    if (data == nullptr || !data->hasText())
      text.reset();
    else {
      char32_t refused = 0;
      text = bytesOfClipboardText(data->text().toStdU16String(), encoding(), &refused);
      if (!text) {
        // Nothing is pasted rather than a stand-in for what the view's encoding cannot hold.
        showMessage(refusedCharacterMessage(refused, encoding()), RefusedCharacterTitle);
        return false;
      }
    }
    return true;
  }
  TextEncoding encoding() const
  {
    const ViewSlot* s = m_view.slot();
    return s != nullptr ? s->textEncoding() : TextEncoding::Cp437;
  }

private:
  static void setBar(QScrollBar* bar, int position, int first, int last)
  {
    const QSignalBlocker blocker(bar);
    bar->setRange(first, std::max(first, last));
    // A thumb held by the user stays where it is held; the view moves when it is let go.
    if (!bar->isSliderDown())
      bar->setValue(position);
  }

  SourceViewWidget& m_view;
};

namespace {

// The view's virtual keys; anything else is a character or nothing.
std::optional<ViewKey> virtualKeyOf(const QKeyEvent& event)
{
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
  case Qt::Key_F5: return ViewKey::F5;
  case Qt::Key_F7: return ViewKey::F7;
  case Qt::Key_F8: return ViewKey::F8;
  case Qt::Key_F9: return ViewKey::F9;
  case Qt::Key_F11: return ViewKey::F11;
  case Qt::Key_F12: return ViewKey::F12;
  case Qt::Key_PageUp: return ViewKey::PageUp;
  case Qt::Key_PageDown: return ViewKey::PageDown;
  case Qt::Key_Home: return ViewKey::Home;
  case Qt::Key_End: return ViewKey::End;
  // Arrows with Ctrl do nothing.
  case Qt::Key_Up: return ctrl ? ViewKey::Other : ViewKey::Up;
  case Qt::Key_Down: return ctrl ? ViewKey::Other : ViewKey::Down;
  case Qt::Key_Left: return ctrl ? ViewKey::Other : ViewKey::Left;
  case Qt::Key_Right: return ctrl ? ViewKey::Other : ViewKey::Right;
  case Qt::Key_Tab: return (event.modifiers() & Qt::ShiftModifier) ? ViewKey::BackTab : ViewKey::Tab;
  case Qt::Key_Backtab: return ViewKey::BackTab;
  case Qt::Key_Enter: return ViewKey::PadEnter;
  case Qt::Key_Return: return (event.modifiers() & Qt::KeypadModifier) ? ViewKey::PadEnter : ViewKey::Enter;
  case Qt::Key_Space: return (ctrl || (event.modifiers() & Qt::AltModifier)) ? std::nullopt : std::optional(ViewKey::Space);
  case Qt::Key_Insert: return ViewKey::Insert;
  case Qt::Key_Delete: return ViewKey::Delete;
  case Qt::Key_Backspace:
  case Qt::Key_Escape:
  case Qt::Key_F1: case Qt::Key_F2: case Qt::Key_F3: case Qt::Key_F4: case Qt::Key_F6:
  case Qt::Key_F10:
    return ViewKey::Other;
  default:
    return std::nullopt;
  }
}

// The record byte of a key without a virtual key. With Ctrl or Alt Qt's text is a control
// code or empty, so letters and digits are taken from the key itself.
std::optional<uint8_t> characterOf(const QKeyEvent& event)
{
  const Qt::KeyboardModifiers modifiers = event.modifiers();
  const int key = event.key();
  if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
      return static_cast<uint8_t>('0' + (key - Qt::Key_0));
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      const char base = (modifiers & Qt::ShiftModifier) ? 'A' : 'a';
      return static_cast<uint8_t>(base + (key - Qt::Key_A));
    }
  }
  const QString text = event.text();
  if (text.isEmpty() || text.at(0).unicode() < 0x20)
    return std::nullopt;
  return unicodeToCp437(text.at(0).unicode());
}

// A character past ASCII, with Ctrl or Alt too (no key of the view is one): it is written in
// the view's encoding.
std::optional<char32_t> typedCodePoint(const QKeyEvent& event)
{
  const QList<uint> codes = event.text().toUcs4();
  if (codes.isEmpty() || codes.first() < 0x80)
    return std::nullopt;
  return static_cast<char32_t>(codes.first());
}

} // namespace

SourceViewWidget::SourceViewWidget(QWidget* parent) : QAbstractScrollArea(parent), m_host(new WidgetViewHost(*this))
{
  setFocusPolicy(Qt::StrongFocus);
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Others repaint a view with update() on the view itself. An opaque viewport would hide the
  // text from such an update, so the viewport stays see-through (every paint covers what it is
  // asked to paint) except while its pixels are moved.
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent, false);
  viewport()->setMouseTracking(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  verticalScrollBar()->setRange(1, 1);
  horizontalScrollBar()->setRange(0, LastScrollColumn);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &SourceViewWidget::verticalAction);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &SourceViewWidget::horizontalAction);
  // Whatever moves a bar (a wheel over it, its context menu, the thumb let go) moves the view.
  // Dragging the thumb moves the view once, when the thumb is let go.
  verticalScrollBar()->setTracking(false);
  horizontalScrollBar()->setTracking(false);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &SourceViewWidget::verticalValueChanged);
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &SourceViewWidget::horizontalValueChanged);
  // Every paint that draws sets the vertical scroll bar.
  m_renderer.verticalScrollBar = [this](int position, int first, int last) {
    m_host->setVerticalScrollBar(position, first, last);
    verticalScrollBar()->setPageStep(std::max(1, windowRows(*m_host)));
  };
  m_autoScroll.setInterval(AutoScrollIntervalMs);
  connect(&m_autoScroll, &QTimer::timeout, this, &SourceViewWidget::autoScrollTick);
  connect(&m_caretFlash, &QTimer::timeout, this, &SourceViewWidget::flashCaret);
}

SourceViewWidget::~SourceViewWidget()
{
  delete m_host;
}

ViewHost& SourceViewWidget::viewHost() const
{
  return *m_host;
}

int SourceViewWidget::slotIndex() const
{
  return slotOfClient(const_cast<SourceViewWidget*>(this)).value_or(-1);
}

ViewSlot* SourceViewWidget::slot() const
{
  const int index = slotIndex();
  return index >= 0 ? &ViewSlots[index] : nullptr;
}

QPoint SourceViewWidget::toView(const QPoint& position) const
{
  return QPoint(position.x(), viewport()->height() - position.y());
}

void SourceViewWidget::paintEvent(QPaintEvent* event)
{
  QPainter painter(viewport());
  m_renderer.paint(painter, *viewport(), slotIndex(), event->rect(), m_caretOn);
  m_awaitingPaint = false;
  // The caret stands where this paint put it, once its place was part of the paint.
  const QRect caret = caretRect();
  if (caret.isNull() || event->rect().contains(caret))
    m_caretRect = caret;
  // Every paint shows the view as it is now, and the parts not painted show it too.
  m_picture = m_renderer.picture(slotIndex(), viewport()->size());
}

void SourceViewWidget::pixelsMoved(int dx, int dy, const ViewRect& area)
{
  std::optional<ScreenPicture> now = m_renderer.picture(slotIndex(), viewport()->size());
  const QRect caretNow = caretRect();
  if (!now || !m_picture) {
    viewport()->update();
  } else {
    for (const ViewRect& wrong : ScreenPicture::changedByMove(*m_picture, *now, dx, dy, area))
      viewport()->update(m_host->toQt(wrong));
    // The caret moved with the pixels. Where it did not land on its new place whole (its record
    // left the window, it stands at column 0 half in the margin, which stays), its old place,
    // where that went and its new place are painted again.
    const ViewRect was = m_picture->caret();
    const ViewRect is = now->caret();
    const ViewRect went{was.left + dx, was.bottom + dy, was.right + dx, was.top + dy};
    const auto inside = [&](const ViewRect& r) {
      return r.left >= area.left && r.right <= area.right && r.bottom >= area.bottom && r.top <= area.top;
    };
    if (!(was.empty() && is.empty()) && !(is == went && inside(was) && inside(is))) {
      const QRect qtArea = m_host->toQt(area);
      if (!was.empty()) {
        viewport()->update(m_host->toQt(was));
        viewport()->update(m_host->toQt(went) & qtArea);
      }
      if (!is.empty())
        viewport()->update(m_host->toQt(is));
    }
  }
  m_caretRect = caretNow;
  m_picture = std::move(now);
}

void SourceViewWidget::restartCaretFlash()
{
  // A text cursor shows at once after a move or a key, then flashes at the platform's rate while
  // the view has the focus (a flash time of 0 means it does not flash).
  if (!m_caretOn) {
    m_caretOn = true;
    if (!m_caretRect.isNull())
      viewport()->update(m_caretRect);
  }
  const int flashTime = QApplication::cursorFlashTime();
  if (flashTime > 0 && hasFocus())
    m_caretFlash.start(flashTime / 2);
  else
    m_caretFlash.stop();
}

void SourceViewWidget::flashCaret()
{
  m_caretOn = !m_caretOn;
  if (!m_caretRect.isNull())
    viewport()->update(m_caretRect);
}

QRect SourceViewWidget::caretRect() const
{
  const ViewSlot* s = slot();
  if (s == nullptr || s->markRecord <= 0 || s->markRecord < s->topRecord)
    return QRect();
  const ViewMetrics m = metricsOf(*m_host);
  const std::optional<int> row = windowRowOfRecord(*s, s->markRecord, m.rowCount());
  if (!row)
    return QRect();
  // The cursor's byte column stands on the screen where its character does.
  const int index = std::max(0, screenColumn(*s, s->markRecord, s->markColumn) - 1 - s->firstColumn);
  const int x = s->markColumn > 0 ? m.characterX(index) : m.margin / 2;
  const int baseline = m.baselineOfRow(*row);
  // Wide enough for the box form and tall enough for either form, whichever way it is drawn.
  const ViewRect band{x - 2, baseline - m.lineHeight - m.descender, x + m.columnWidth + 2,
                      baseline + m.lineHeight};
  return m_host->toQt(band);
}

void SourceViewWidget::refreshCaret()
{
  // The title bar shows the top record and the cursor column, whichever way they changed.
  if (auto* frame = qobject_cast<ViewFrame*>(parentWidget()))
    frame->refreshPosition();
  const QRect now = caretRect();
  if (now == m_caretRect)
    return;
  restartCaretFlash();
  if (!m_caretRect.isNull())
    viewport()->update(m_caretRect);
  if (!now.isNull())
    viewport()->update(now);
  m_caretRect = now;
}

void SourceViewWidget::keyPressEvent(QKeyEvent* event)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  KeyModifiers modifiers;
  modifiers.shift = event->modifiers() & Qt::ShiftModifier;
  modifiers.ctrl = event->modifiers() & Qt::ControlModifier;
  modifiers.alt = event->modifiers() & Qt::AltModifier;
  // After a Delete, keys repeated by holding them down that arrive before the view has painted
  // again are dropped, so that a held key does not run ahead of the display.
  if (event->isAutoRepeat() && m_awaitingPaint)
    return;
  if (const std::optional<ViewKey> key = virtualKeyOf(*event)) {
    virtualKey(*s, *key, modifiers, *m_host);
    if (*key == ViewKey::Delete)
      m_awaitingPaint = true;
  } else if (const std::optional<char32_t> code = typedCodePoint(*event)) {
    typeCodePoint(*s, *code, *m_host);
  } else if (const std::optional<uint8_t> character = characterOf(*event)) {
    characterKey(*s, *character, modifiers, *m_host);
  } else {
    return;
  }
  restartCaretFlash();
  refreshCaret();
}

bool SourceViewWidget::focusNextPrevChild(bool)
{
  // Tab and Back Tab are the view's own keys.
  return false;
}

void SourceViewWidget::mousePressEvent(QMouseEvent* event)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  if (event->button() == Qt::LeftButton) {
    const QPoint p = toView(event->position().toPoint());
    button1Down(*s, p.x(), p.y(), event->modifiers() & Qt::ControlModifier, *m_host);
    refreshCaret();
  } else {
    m_host->activateFrame();
  }
}

void SourceViewWidget::mouseMoveEvent(QMouseEvent* event)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  const QPoint p = toView(event->position().toPoint());
  m_autoScrollY = p.y();
  if (mouseMove(*s, p.x(), p.y(), *m_host) == DragState::AutoScroll) {
    if (!m_autoScroll.isActive()) {
      autoScrollTick();
      m_autoScroll.start();
    }
  } else {
    m_autoScroll.stop();
  }
  refreshCaret();
}

void SourceViewWidget::autoScrollTick()
{
  ViewSlot* s = slot();
  if (s == nullptr || !autoScrollStep(*s, m_autoScrollY, *m_host))
    stopAutoScroll();
  refreshCaret();
}

void SourceViewWidget::stopAutoScroll()
{
  m_autoScroll.stop();
  m_host->captureMouse(false);
}

void SourceViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  const QPoint p = toView(event->position().toPoint());
  if (event->button() == Qt::LeftButton) {
    m_autoScroll.stop();
    button1Up(*s, p.x(), p.y(), *m_host);
  } else if (event->button() == Qt::RightButton) {
    // A double click is one click and a double click, not two clicks: the second release of a
    // right double click searches nothing.
    if (m_rightDoubleClick)
      m_rightDoubleClick = false;
    else
      button2Click(*s, event->modifiers() & Qt::ControlModifier, *m_host);
  }
  refreshCaret();
}

void SourceViewWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  if (event->button() == Qt::LeftButton)
    doubleClick(*s, *m_host);
  else if (event->button() == Qt::RightButton)
    m_rightDoubleClick = true;
  refreshCaret();
}

namespace {

// One-line steps for a wheel turn of `delta` (120 a notch) with what earlier turns left over in
// `rest`: a touchpad sends a notch in small pieces. Turning back drops what was left over.
int wheelSteps(int& rest, int delta)
{
  if (delta == 0)
    return 0;
  if ((rest > 0) != (delta > 0))
    rest = 0;
  rest += delta * QApplication::wheelScrollLines();
  const int steps = rest / 120;
  rest -= steps * 120;
  return steps;
}

} // namespace

void SourceViewWidget::wheelEvent(QWheelEvent* event)
{
  event->accept();
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  QPoint delta = event->angleDelta();
  // With Shift the wheel turns sideways, as in every scroll area.
  if ((event->modifiers() & Qt::ShiftModifier) && delta.x() == 0)
    delta = QPoint(delta.y(), 0);
  // Each step is a one-line (one-column) scroll; a turn away from the user goes towards the start.
  const int lines = wheelSteps(m_wheelRest.ry(), delta.y());
  for (int i = 0; i < std::abs(lines); ++i)
    verticalScroll(*s, lines > 0 ? LineScroll::LineUp : LineScroll::LineDown, 0, *m_host);
  const int columns = wheelSteps(m_wheelRest.rx(), delta.x());
  for (int i = 0; i < std::abs(columns); ++i)
    horizontalScroll(*s, columns > 0 ? ColumnScroll::LineLeft : ColumnScroll::LineRight, 0, *m_host);
  refreshCaret();
}

void SourceViewWidget::focusInEvent(QFocusEvent* event)
{
  Layout.ActiveView = this;
  QAbstractScrollArea::focusInEvent(event);
  restartCaretFlash();
}

void SourceViewWidget::focusOutEvent(QFocusEvent* event)
{
  QAbstractScrollArea::focusOutEvent(event);
  // Without the focus the caret stands still, shown.
  restartCaretFlash();
}

void SourceViewWidget::dragEnterEvent(QDragEnterEvent* event)
{
  // Anything dragged over a view may be dropped, as a copy.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void SourceViewWidget::dragMoveEvent(QDragMoveEvent* event)
{
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void SourceViewWidget::dropEvent(QDropEvent* event)
{
  std::vector<std::string> names;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile())
      names.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  event->setDropAction(Qt::CopyAction);
  event->accept();
  dropFiles(names, *m_host);
}

void SourceViewWidget::scrollContentsBy(int, int)
{
  // The bars only report; the view logic decides what moves.
}

void SourceViewWidget::verticalAction(int action)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  LineScroll command = LineScroll::Other;
  switch (action) {
  case QAbstractSlider::SliderSingleStepSub: command = LineScroll::LineUp; break;
  case QAbstractSlider::SliderSingleStepAdd: command = LineScroll::LineDown; break;
  case QAbstractSlider::SliderPageStepSub: command = LineScroll::PageUp; break;
  case QAbstractSlider::SliderPageStepAdd: command = LineScroll::PageDown; break;
  default: return;  // tracking moves the thumb only; its release sets the position
  }
  verticalScroll(*s, command, 0, *m_host);
  // The bar shows the top record, not the position Qt stepped to.
  verticalScrollBar()->setSliderPosition(s->topRecord);
  refreshCaret();
}

void SourceViewWidget::verticalValueChanged(int value)
{
  // The view's own moves set the bar to the top record already (or with its signals blocked).
  ViewSlot* s = slot();
  if (s == nullptr || value == s->topRecord)
    return;
  verticalScroll(*s, LineScroll::SliderPosition, value, *m_host);
  refreshCaret();
}

void SourceViewWidget::horizontalValueChanged(int value)
{
  ViewSlot* s = slot();
  if (s == nullptr || value == std::min(s->firstColumn, LastScrollColumn))
    return;
  horizontalScroll(*s, ColumnScroll::SliderPosition, value, *m_host);
  refreshCaret();
}

void SourceViewWidget::horizontalAction(int action)
{
  ViewSlot* s = slot();
  if (s == nullptr)
    return;
  ColumnScroll command = ColumnScroll::Other;
  switch (action) {
  case QAbstractSlider::SliderSingleStepSub: command = ColumnScroll::LineLeft; break;
  case QAbstractSlider::SliderSingleStepAdd: command = ColumnScroll::LineRight; break;
  case QAbstractSlider::SliderPageStepSub: command = ColumnScroll::PageLeft; break;
  case QAbstractSlider::SliderPageStepAdd: command = ColumnScroll::PageRight; break;
  default: return;
  }
  horizontalScroll(*s, command, 0, *m_host);
  horizontalScrollBar()->setSliderPosition(std::min(s->firstColumn, LastScrollColumn));
  refreshCaret();
}
