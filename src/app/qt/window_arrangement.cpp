/*
 * Moves, shows and closes the view frames in the MDI client. The frames are collected from
 * ViewSlots in slot order, the placement functions compute one rectangle per frame from the
 * viewport size, and each frame is then restored and moved to its rectangle. Those functions also
 * record in Layout.ArrangeMode whether the last arrangement was a cascade or a tiling, and
 * refitting after a size change reads that to repeat it.
 */
#include "app/qt/window_arrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/view_arrangement.h"
#include "document/document_host.h"
#include "document/view_slot.h"
#include "settings/layout_state.h"

namespace {

// The client's coordinates (origin bottom left) as Qt's.
QRect clientRect(const QMdiArea& client, int x, int y, int width, int height)
{
  // Flips the vertical axis: in a viewport 600 high, a frame with y 200 and height 400 has its top
  // edge at 600 - 200 - 400 = 0.
  return QRect(x, client.viewport()->height() - y - height, width, height);
}

void activate(QMdiArea& client, QMdiSubWindow* frame)
{
  client.setActiveSubWindow(frame);
  if (frame->widget() != nullptr)
    frame->widget()->setFocus();
}

} // namespace

QList<QMdiSubWindow*> WindowArrangement::viewFrames()
{
  QList<QMdiSubWindow*> frames;
  for (const ViewSlot& slot : ViewSlots)
    if (slot.inUse() && slot.frame != nullptr)
      frames << static_cast<QMdiSubWindow*>(slot.frame);
  return frames;
}

void WindowArrangement::placeRestored(QMdiSubWindow* frame, int x, int y, int width, int height)
{
  // A maximised or minimised frame has to go back to its normal state first, or the geometry set
  // next would not be what the user sees.
  if (frame->isMaximized() || frame->isMinimized())
    frame->showNormal();
  frame->setGeometry(clientRect(m_client, x, y, width, height));
  frame->show();
}

void WindowArrangement::cascade(bool activateEach)
{
  const QSize client = m_client.viewport()->size();
  const QList<QMdiSubWindow*> frames = viewFrames();
  // Holds exactly one placement per frame in the same order, which is what makes indexing it with
  // the frame's index valid.
  const std::vector<FramePlacement> places = cascadePlacements(static_cast<int>(frames.size()), client.width(),
                                                               client.height());
  for (qsizetype i = 0; i < frames.size(); ++i) {
    const FramePlacement& p = places[static_cast<size_t>(i)];
    placeRestored(frames[i], p.x, p.y, p.width, p.height);
    // Without activating, the frames keep their order: the view in front stays in front.
    if (activateEach)
      activate(m_client, frames[i]);
  }
}

void WindowArrangement::tile(bool giveFocusBack)
{
  // Read before any frame is restored or shown, so that an activation on the way cannot change
  // which view gets the focus back.
  WindowHandle active = Layout.ActiveView;
  const QSize client = m_client.viewport()->size();
  const QList<QMdiSubWindow*> frames = viewFrames();
  const std::vector<FramePlacement> places = tilePlacements(static_cast<int>(frames.size()), client.width(),
                                                            client.height());
  for (qsizetype i = 0; i < frames.size(); ++i) {
    const FramePlacement& p = places[static_cast<size_t>(i)];
    placeRestored(frames[i], p.x, p.y, p.width, p.height);
  }
  if (giveFocusBack && active != nullptr) {
    // The remembered client is used only if a slot still has it; otherwise the focus is left as it
    // is.
    if (const std::optional<int> slot = slotOfClient(active)) {
      m_client.setActiveSubWindow(static_cast<QMdiSubWindow*>(ViewSlots[*slot].frame));
      static_cast<QWidget*>(active)->setFocus();
    }
  }
}

void WindowArrangement::closeAll(DocumentHost& host, QWidget* helpWindow)
{
  // Set before the first close, so that a refit while views are still closing cascades instead of
  // tiling.
  Layout.ArrangeMode = 0;
  for (int i = 0; i < ViewSlotCount; ++i) {
    // Closing a view also closes the expand views opened from it: look at each slot afresh.
    WindowHandle frame = ViewSlots[i].inUse() ? ViewSlots[i].frame : nullptr;
    if (frame == nullptr)
      continue;
    host.closeFrame(frame);
    // A view whose close was cancelled ends up active.
    if (ViewSlots[i].inUse() && ViewSlots[i].frame == frame)
      activate(m_client, static_cast<QMdiSubWindow*>(frame));
  }
  if (helpWindow != nullptr)
    helpWindow->close();
  // Runs even when a cancelled prompt kept some views open, so the next new view starts at the top
  // left in that case too.
  resetCascadeAfterCloseAll(m_client.viewport()->height());
}

void WindowArrangement::refit()
{
  const QList<QMdiSubWindow*> frames = viewFrames();
  bool maximised = false;
  for (QMdiSubWindow* frame : frames) {
    if (frame->isMaximized()) {
      // Restored and maximised again, it fills the client at its new size.
      frame->showNormal();
      frame->showMaximized();
      maximised = true;
    }
  }
  // A single maximised view is enough to leave the other frames where they are.
  if (maximised || frames.isEmpty())
    return;
  if (Layout.ArrangeMode == 1)
    tile(false);
  else
    cascade(false);
}

void WindowArrangement::activateListed(int id)
{
  // An id that no used slot carries leaves everything unchanged.
  for (const ViewSlot& slot : ViewSlots) {
    if (slot.inUse() && slot.windowMenuId == id) {
      auto* frame = static_cast<QMdiSubWindow*>(slot.frame);
      frame->show();
      m_client.setActiveSubWindow(frame);
      return;
    }
  }
}
