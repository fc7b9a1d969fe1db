/*
 * Keeps the visited places in one list, oldest first, with an index to the present one. A move
 * cuts off what lies ahead and appends the destination; back and forward shift only the index,
 * skipping closed views. The index must stay inside the list, or be 0 when it is empty, so each
 * change of the list also settles the index.
 */
#include "language/navigation_history.h"

#include <algorithm>
#include <iterator>

void NavigationHistory::dropAhead()
{
  // On an empty list the index is 0, and resizing to 1 would invent a blank place.
  if (!m_places.empty())
    m_places.resize(m_present + 1);
}

void NavigationHistory::keep(const NavigationPlace& place)
{
  m_places.push_back(place);
  m_present = m_places.size() - 1;
  if (m_places.size() > Capacity) {
    m_places.erase(m_places.begin(), m_places.begin() + static_cast<std::ptrdiff_t>(m_places.size() - Capacity));
    m_present = m_places.size() - 1;
  }
}

void NavigationHistory::moved(const NavigationPlace& from, const NavigationPlace& to)
{
  if (from.sameSpot(to))
    return;
  dropAhead();
  // The user may have scrolled since arriving: the place is where they left its view.
  if (!m_places.empty() && m_places[m_present].view == from.view)
    m_places[m_present] = from;
  else
    keep(from);
  keep(to);
  // Storing the fresh starting place may have made it the same spot as a neighbour.
  mergeRepeats();
}

std::optional<NavigationPlace> NavigationHistory::back(const NavigationPlace& here, const ViewAlive& alive)
{
  if (m_places.empty())
    return std::nullopt;
  if (m_places[m_present].view == here.view) {
    m_places[m_present] = here;
  } else if (here.view != nullptr) {
    dropAhead();
    // With places A, B and the user in C, the list becomes A, B, C and the search below returns B.
    keep(here);
  }
  // The test runs before the decrement, so the search starts one before the present place and does
  // nothing at index 0.
  for (size_t i = m_present; i-- > 0;) {
    if (alive(m_places[i].view)) {
      m_present = i;
      return m_places[i];
    }
  }
  return std::nullopt;
}

std::optional<NavigationPlace> NavigationHistory::forward(const NavigationPlace& here, const ViewAlive& alive)
{
  if (m_places.empty())
    return std::nullopt;
  // A view outside the history is not added here: that would drop the very places forward steps
  // to.
  if (m_places[m_present].view == here.view)
    m_places[m_present] = here;
  for (size_t i = m_present + 1; i < m_places.size(); ++i) {
    if (alive(m_places[i].view)) {
      m_present = i;
      return m_places[i];
    }
  }
  return std::nullopt;
}

void NavigationHistory::forgetView(WindowHandle view)
{
  // The present place moves to the nearest place before it that stays.
  size_t kept = 0;
  size_t present = 0;
  for (size_t i = 0; i < m_places.size(); ++i) {
    if (m_places[i].view == view)
      continue;
    // Ends as the new index of the last survivor at or before the present place, or 0 when none
    // precedes it.
    if (i <= m_present)
      present = kept;
    m_places[kept++] = m_places[i];
  }
  m_places.resize(kept);
  m_present = present;
  // Removing places can bring two on the same spot together.
  mergeRepeats();
}

void NavigationHistory::mergeRepeats()
{
  size_t kept = 0;
  size_t present = 0;
  for (size_t i = 0; i < m_places.size(); ++i) {
    if (kept > 0 && m_places[kept - 1].sameSpot(m_places[i])) {
      // The later of the two is the fresher account of the spot.
      m_places[kept - 1] = m_places[i];
    } else {
      m_places[kept++] = m_places[i];
    }
    // Whether merged or added, this place now sits at kept - 1.
    if (i == m_present)
      present = kept - 1;
  }
  m_places.resize(kept);
  m_present = m_places.empty() ? 0 : present;
}

void NavigationHistory::clear()
{
  m_places.clear();
  m_present = 0;
}

NavigationHistory& navigationHistory()
{
  static NavigationHistory history;
  return history;
}

NavigationPlace placeOf(const ViewSlot& slot)
{
  return {slot.client, slot.topRecord, slot.markRecord, slot.markColumn};
}

void noteNavigation(const NavigationPlace& from, const ViewSlot& slot)
{
  if (slot.inUse())
    navigationHistory().moved(from, placeOf(slot));
}

OpenedViewWatch::OpenedViewWatch()
{
  for (int i = 0; i < ViewSlotCount; ++i)
    m_before[i] = ViewSlots[i].client;
}

std::optional<int> OpenedViewWatch::openedSlot() const
{
  // Comparing windows also catches a slot that was closed and reused; the lowest such slot wins.
  for (int i = 0; i < ViewSlotCount; ++i)
    if (ViewSlots[i].inUse() && ViewSlots[i].client != m_before[i])
      return i;
  return std::nullopt;
}
