#include "view/navigation_keys.h"

#include <algorithm>

#include "language/isolated_label.h"
#include "language/navigation_history.h"
#include "settings/user_settings.h"
#include "view/display_line.h"
#include "view/hiding.h"
#include "view/view_host.h"

namespace {

// The first record a marker line stands for when the cursor's record is folded into one: the
// record a click on that line gives.
std::optional<int32_t> markerOfFolded(const ViewSlot& slot, int32_t index)
{
  if (slot.has(RecordsHidden) && index >= slot.hiddenFrom && index <= slot.hiddenTo)
    return slot.hiddenFrom;
  if (slot.has(PairCollapsed) && index >= slot.collapsedFrom && index <= slot.collapsedTo)
    return slot.collapsedFrom;
  return std::nullopt;
}

bool viewAlive(WindowHandle view)
{
  return view != nullptr && slotOfClient(view).has_value();
}

// Puts the place's view where it was and brings it to the front.
bool showPlace(const std::optional<NavigationPlace>& place, ViewHost& host)
{
  if (!place)
    return false;
  const std::optional<int> index = slotOfClient(place->view);
  if (!index)
    return false;
  ViewSlot& target = ViewSlots[*index];
  // Records deleted since may have moved the end of the file above the place.
  const int32_t last = std::max(1, target.recordCount);
  target.topRecord = std::clamp(place->topRecord, 1, last);
  target.markRecord = target.markEndRecord = std::min(place->markRecord, last);
  target.markColumn = target.markEndColumn = place->markColumn;
  target.set(AreaMarked, false);
  host.showView(target.client);
  return true;
}

} // namespace

bool isolateAtCursor(ViewSlot& slot, ViewHost& host)
{
  const int32_t index = slot.markRecord - 1;
  if (index < 0 || index >= slot.recordCount || markerOfFolded(slot, index))
    return false;
  char area[TabAreaSize];
  const std::optional<RecordText> full = fullRecordText(slot, index, area, UserSettings.tab != 0);
  // The whole record rather than its part on screen: a word cut by the window's left edge is
  // still the word the cursor stands on.
  if (!full || !isolateLabel(full->text, full->length, slot.markColumn))
    return false;
  slot.labelRecord = index;
  slot.labelColumn = slot.markColumn;
  // Every occurrence of the new label is marked.
  host.invalidateAll();
  return true;
}

DoubleClickAction openAtCursor(ViewSlot& slot, ViewHost& host)
{
  const int32_t index = slot.markRecord - 1;
  if (index < 0 || index >= slot.recordCount)
    return DoubleClickAction::Nothing;
  if (const std::optional<int32_t> marker = markerOfFolded(slot, index))
    slot.labelRecord = *marker;
  else if (!isolateAtCursor(slot, host))
    return DoubleClickAction::Nothing;
  return doubleClick(slot, host);
}

bool navigateBack(ViewSlot& slot, ViewHost& host)
{
  return showPlace(navigationHistory().back(placeOf(slot), viewAlive), host);
}

bool navigateForward(ViewSlot& slot, ViewHost& host)
{
  return showPlace(navigationHistory().forward(placeOf(slot), viewAlive), host);
}
