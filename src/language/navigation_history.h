#pragma once
// Where navigation has taken the user, across views, so that Alt+Left and Alt+Right go back and
// forward through it as a browser does: a definition or include opened, a structure or
// cross-reference choice, a locate, a goto. A place names its view by the view's client window;
// a view that has been closed is passed over.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/view_slot.h"
#include "settings/window_handle.h"

struct NavigationPlace {
  WindowHandle view = nullptr;  // the view's client window
  int32_t topRecord = 1;
  int32_t markRecord = 0;       // the cursor, so that coming back finds it where it was
  int32_t markColumn = 0;

  // The same view showing the same record at the top: a step between two such places would
  // change nothing the user sees.
  bool sameSpot(const NavigationPlace& other) const { return view == other.view && topRecord == other.topRecord; }
};

class NavigationHistory {
public:
  // Places kept; the oldest go first.
  static constexpr size_t Capacity = 100;
  // Whether a view still exists; places of views that do not are passed over.
  using ViewAlive = std::function<bool(WindowHandle view)>;

  // Navigation took the user from `from` to `to`. The places ahead of the present one are
  // dropped, as a browser drops them on a new link. Where the user left the present place's view
  // is kept as its place, so that coming back returns there.
  void moved(const NavigationPlace& from, const NavigationPlace& to);

  // The place before the present one (or after it), the user standing at `here`; nothing at
  // either end. Standing in the present place's view, the step keeps `here` as its place so that
  // the opposite step returns there; standing in a view navigation did not lead to (chosen by
  // the mouse or the Window menu), Back first makes `here` the present place.
  std::optional<NavigationPlace> back(const NavigationPlace& here, const ViewAlive& alive);
  std::optional<NavigationPlace> forward(const NavigationPlace& here, const ViewAlive& alive);

  // A view closed: its places go.
  void forgetView(WindowHandle view);
  void clear();

  const std::vector<NavigationPlace>& places() const { return m_places; }
  // Index of the present place in places(); 0 when there is none.
  size_t present() const { return m_present; }

private:
  void dropAhead();
  void keep(const NavigationPlace& place);
  // Runs of places on one spot are one place.
  void mergeRepeats();

  std::vector<NavigationPlace> m_places;
  size_t m_present = 0;
};

// The program's one history; reset between tests with clear().
NavigationHistory& navigationHistory();

// Where a view stands now.
NavigationPlace placeOf(const ViewSlot& slot);

// Records that navigation moved the user from `from` to where `slot` now stands; nothing when it
// did not move.
void noteNavigation(const NavigationPlace& from, const ViewSlot& slot);

// The views in use before a navigation step that may open one, so that the view it opened can be
// told apart afterwards.
class OpenedViewWatch {
public:
  OpenedViewWatch();
  // The slot of a view opened since the watch began; nothing when none was.
  std::optional<int> openedSlot() const;

private:
  WindowHandle m_before[ViewSlotCount];
};
