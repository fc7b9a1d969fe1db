/*
 * Carries out one tool command, chosen by number. The active view's slot and window are looked up
 * first; the command then flips a setting, edits at the select area, arranges the view frames or
 * has the host open a dialog. Delete and cut put the ends of the area in order and ask
 * holdEditAtFolds before any text changes, and the change itself runs inside an UndoScope.
 * Arranging works out all places first, leaving its state in Layout, and then hands them to the
 * slots in use.
 */
#include "tools/run_tool_command.h"

#include <algorithm>
#include <string>

#include "document/undo_history.h"
#include "document/view_slot.h"
#include "language/navigation_entry.h"
#include "settings/layout_state.h"
#include "settings/user_settings.h"
#include "tools/tool_command_host.h"
#include "view/backout_store.h"
#include "view/display_line.h"
#include "view/editing.h"
#include "view/hiding.h"
#include "view/record_edits.h"
#include "view/select_area.h"
#include "view/view_host.h"
#include "view/view_scroll.h"

namespace {

constexpr int CancelAnswer = 222;

// Columns and rows for 1 to 16 views, columns first.
constexpr int TileColumns[16] = {1, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4};
// The index is the number of views less one: three views take 2 columns by 2 rows and leave one
// tile empty, five take 3 by 2. Columns times rows must be at least the number of views, or tiles
// would run below the client.
constexpr int TileRows[16] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4};

struct ActiveView {
  int index = -1;
  ViewSlot* slot = nullptr;
  ViewHost* window = nullptr;
};

// Fills all three fields or none. Without a slot for the active client, or without a window for
// that slot, the index stays -1 and both pointers null, so testing one of them is enough.
ActiveView findActiveView(ToolCommandHost& host)
{
  ActiveView active;
  const std::optional<int> i = Layout.ActiveView != nullptr ? slotOfClient(Layout.ActiveView) : std::nullopt;
  if (!i)
    return active;
  if (ViewHost* window = host.viewHostOf(ViewSlots[*i].client))
    active = {*i, &ViewSlots[*i], window};
  return active;
}

// The structure and comment suppression commands ask this first. A language number outside 1 to 6
// gets an information box, and the command still counts as carried out.
bool builtIn(const ViewSlot& slot)
{
  return slot.language >= 1 && slot.language <= 6;
}

// Any non-zero value counts as on and becomes 0, so the setting is 0 or 1 afterwards.
void flip(int16_t& setting)
{
  setting = setting != 0 ? 0 : 1;
}

// Records s to e of the select area on the clipboard, unless the area is one point.
void copySelectArea(ViewSlot& slot, ViewHost& window)
{
  if (selectAreaEmpty(slot))
    return;
  // Marks count from 1 while copyArea is given indexes from 0: records 5 to 7 go in as 4 to 6. In
  // a view of 7 records the end index 6 is below recordCount, so the last record can be copied.
  const int32_t s = slot.markRecord - 1;
  const int32_t e = slot.markEndRecord - 1;
  if (s >= 0 && e < slot.recordCount && e >= s)
    copyArea(slot, s, e, slot.markColumn - 1, slot.markEndColumn - 1, window);
}

// Delete as the tool bar does it: the marked area, or the character at a cursor in the window.
// `wholeView` repaints everything whatever was deleted.
void deleteSelectArea(ViewSlot& slot, ViewHost& window, bool wholeView)
{
  const UndoScope step(slot);
  if (slot.has(AreaMarked)) {
    // A marked area of one point deletes nothing and keeps its mark.
    if (!selectAreaEmpty(slot)) {
      deleteArea(slot, slot.markRecord, slot.markEndRecord, slot.markColumn, slot.markEndColumn);
      slot.set(AreaMarked, false);
      window.invalidateAll();
    } else if (wholeView) {
      window.invalidateAll();
    }
    return;
  }
  if (slot.topRecord <= slot.markRecord && slot.markRecord <= slot.bottomRecord) {
    // The record's row is measured before the deletion may move the rows under it.
    const ViewMetrics m = metricsOf(window);
    const int baseline = m.baselineOfRow(displayLine(slot, slot.markRecord) - slot.topRecord + 1);
    const ViewRect line{0, baseline - m.descender, m.width, baseline + m.lineHeight};
    // deleteArea stands on the left so that it runs whatever wholeView says; with the operands
    // swapped, a cut would skip the deletion.
    if (deleteArea(slot, slot.markRecord, slot.markRecord, slot.markColumn, slot.markColumn) > 0 || wholeView)
      window.invalidateAll();
    else
      window.invalidate(line);
  } else if (wholeView) {
    window.invalidateAll();
  }
}

void paste(ViewSlot& slot, ViewHost& window)
{
  const UndoScope step(slot);
  orderSelectArea(slot);
  // With topRecord 10 and 20 rows, a mark on records 10 to 29 takes the paste, and one on record
  // 30 ends it before the clipboard is read.
  if (slot.markRecord <= 0 || slot.markRecord < slot.topRecord || slot.markRecord >= slot.topRecord + windowRows(window))
    return;
  if (holdEditAtFolds(slot, EditReach::Cursor, window))
    return;
  std::optional<std::string> text;
  // Reading comes before the marked area is deleted, so a failed read leaves the view's text as it
  // was.
  if (!window.clipboardText(text))
    return;
  if (slot.has(AreaMarked) && !selectAreaEmpty(slot)) {
    deleteArea(slot, slot.markRecord, slot.markEndRecord, slot.markColumn, slot.markEndColumn);
    slot.set(AreaMarked, false);
  }
  if (text)
    pasteText(slot, text->data(), static_cast<int64_t>(text->size()), slot.markRecord, slot.markColumn, window);
  window.invalidateAll();
}

void cascade(ToolCommandHost& host)
{
  const ToolSystemValues values = host.systemValues();
  const int step = values.sizingBorderHeight + values.titleBarHeight;
  int views = 0;
  for (const ViewSlot& slot : ViewSlots)
    views += slot.inUse() ? 1 : 0;
  const std::vector<ToolFramePlace> places = toolCascadePlaces(views, host.clientWidth(), host.clientHeight(), step);
  // k counts only slots in use, by the same test that gave the number of places, so it stays
  // within them.
  size_t k = 0;
  for (const ViewSlot& slot : ViewSlots) {
    if (!slot.inUse())
      continue;
    const ToolFramePlace& p = places[k++];
    host.placeFrame(slot.frame, p.x, p.y, p.width, p.height, true);
  }
}

void tile(ToolCommandHost& host)
{
  int views = 0;
  for (const ViewSlot& slot : ViewSlots)
    views += slot.inUse() ? 1 : 0;
  const std::vector<ToolFramePlace> places = toolTilePlaces(views, host.clientWidth(), host.clientHeight());
  size_t k = 0;
  for (const ViewSlot& slot : ViewSlots) {
    if (!slot.inUse())
      continue;
    const ToolFramePlace& p = places[k++];
    host.placeFrame(slot.frame, p.x, p.y, p.width, p.height, false);
  }
}

} // namespace

// With y up, each step down is subtracted: a client height of 800, a ChildHeight of 300 and a step
// of 35 give (0, 500), (35, 465), (70, 430). With no views Layout still gets the first place.
std::vector<ToolFramePlace> toolCascadePlaces(int views, int clientWidth, int clientHeight, int step)
{
  Layout.ArrangeMode = 0;
  Layout.CascadeStep = step;
  Layout.ClientWidth = clientWidth;
  Layout.CascadeY = clientHeight - Layout.ChildHeight;
  Layout.CascadeX = 0;
  std::vector<ToolFramePlace> places;
  for (int i = 0; i < views; ++i) {
    places.push_back({Layout.CascadeX, Layout.CascadeY, Layout.ChildWidth, Layout.ChildHeight});
    Layout.CascadeY -= Layout.CascadeStep;
    Layout.CascadeX += Layout.CascadeStep;
  }
  return places;
}

std::vector<ToolFramePlace> toolTilePlaces(int views, int clientWidth, int clientHeight)
{
  Layout.ArrangeMode = 1;
  Layout.ClientWidth = clientWidth;
  std::vector<ToolFramePlace> places;
  // Leaves before the table index could become -1; the arrange mode and client width are set by
  // then.
  if (views < 1)
    return places;
  // Above 16 views the 4 by 4 shape is kept, which holds the index inside the tables.
  const int shape = std::min(views, 16) - 1;
  const int columns = TileColumns[shape];
  const int width = clientWidth / columns;
  const int height = clientHeight / TileRows[shape];
  int x = 0;
  int y = clientHeight - height;
  for (int i = 0; i < views; ++i) {
    places.push_back({x, y, width, height});
    x += width;
    // Compares with the width the tiles really cover, not with clientWidth, because the division
    // drops a remainder: 1000 pixels in 3 columns give tiles of 333, and x must wrap at 999.
    if (x >= width * columns) {
      x = 0;
      y -= height;
    }
  }
  return places;
}

bool RunToolCommand(ToolCommandHost& host, int id)
{
  const ActiveView active = findActiveView(host);
  ViewSlot* slot = active.slot;
  ViewHost* window = active.window;
  // The cases for these ids use slot and window without testing them, so a new case that does the
  // same must be listed here. Cases left out, such as 873 and 877, test window themselves.
  const bool needsView = id == 871 || id == 872 || (id >= 879 && id <= 888 && id != 880 && id != 882 && id != 883) ||
                         id == 874;
  if (needsView && slot == nullptr)
    return false;
  switch (id) {
  case 871:
    toggleHiding(*slot, *window);
    return true;
  case 872:
    if (!builtIn(*slot)) {
      host.infoBox("Structure not supported for this language.", "");
      return true;
    }
    // The dialog records the structure first when the view has none.
    host.openStructureDialog(active.index);
    return true;
  case 873:
    flip(UserSettings.statementNo);
    host.optionChecksChanged();
    if (window != nullptr)
      window->invalidateAll();
    return true;
  case 874:
    if (slot->markRecord <= 0)
      return false;
    // copySelectArea copies nothing when the end record lies before the start, so the ends are put
    // in order first.
    orderSelectArea(*slot);
    copySelectArea(*slot, *window);
    window->invalidateAll();
    return true;
  case 875:
    cascade(host);
    return true;
  case 876:
    tile(host);
    return true;
  case 877:
    flip(UserSettings.tab);
    host.optionChecksChanged();
    host.redrawToolButton(877);
    if (window != nullptr)
      window->invalidateAll();
    return true;
  case 878:
    // Include changes what a double click opens, not what a view shows.
    flip(UserSettings.include);
    host.optionChecksChanged();
    host.redrawToolButton(878);
    return true;
  case 879:
    if (locateNext(active.index))
      window->invalidateAll();
    return true;
  case 880:
    host.openXrefDialog();
    return true;
  case 881:
    if (!builtIn(*slot)) {
      host.infoBox("Comment suppression not supported for this language.", "");
      return true;
    }
    toggleCommentSuppression(*slot, *window);
    return true;
  case 882:
    // Only an active view can keep the dialog from opening; without one it opens straight away.
    if (slot != nullptr && window != nullptr && !editLineMayOpen(*slot, *window))
      return true;
    host.openEditLineDialog();
    return true;
  case 883:
    host.openSaveFileDialog();
    return true;
  case 884:
    // The prompt is skipped for an unmodified view, and declining it still counts as handled.
    if (slot->has(Modified) && !host.confirmCompile(active.index))
      return true;
    host.openCompileDialog(active.index);
    return true;
  case 885:
    if (slot->markRecord <= 0)
      return false;
    orderSelectArea(*slot);
    if (holdEditAtFolds(*slot, EditReach::Deletion, *window))
      return true;
    deleteSelectArea(*slot, *window, false);
    return true;
  case 887:
    if (slot->markRecord <= 0)
      return false;
    orderSelectArea(*slot);
    if (slot->markRecord <= 0)
      return false;
    if (holdEditAtFolds(*slot, EditReach::Deletion, *window))
      return true;
    // The copy has to come first, as the deletion takes the text away and clears the area mark.
    copySelectArea(*slot, *window);
    deleteSelectArea(*slot, *window, true);
    return true;
  case 886:
    paste(*slot, *window);
    return true;
  case 888:
    if (BackoutStore.firstIndex < 0)
      return false;
    if (holdEditAtFolds(*slot, EditReach::Backout, *window))
      return true;
    {
      // The inner block ends the undo step before the repaint is requested.
      const UndoScope step(*slot);
      pasteBackoutStore(*slot, *window);
    }
    window->invalidateAll();
    return true;
  default:
    return false;
  }
}
