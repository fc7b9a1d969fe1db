// The history that Alt+Left and Alt+Right walk, as plain steps: each case is a script of moves
// that navigation made and keys the user pressed, with the place each key is to show.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "language/navigation_history.h"

namespace {

// Views are named by letters; their handles are the letters' cells.
char Views[26];
WindowHandle view(char name)
{
  return &Views[name - 'A'];
}
NavigationPlace at(char name, int top)
{
  return {view(name), top, top, 1};
}

enum class Op { Moved, Back, Forward, Close };

struct Step {
  Op op;
  char view;     // Moved: where it went; Back, Forward: where the user stands; Close: the view
  int top;
  char fromView; // Moved: where it came from
  int fromTop;
  char shown;    // Back, Forward: the view expected to be shown; 0 when none
  int shownTop;
};

Step moved(char fromView, int fromTop, char toView, int toTop)
{
  return {Op::Moved, toView, toTop, fromView, fromTop, 0, 0};
}
Step back(char hereView, int hereTop, char shown = 0, int shownTop = 0)
{
  return {Op::Back, hereView, hereTop, 0, 0, shown, shownTop};
}
Step forward(char hereView, int hereTop, char shown = 0, int shownTop = 0)
{
  return {Op::Forward, hereView, hereTop, 0, 0, shown, shownTop};
}
// The view is closed: Close also forgets it unless the case only lets it die.
Step closed(char name)
{
  return {Op::Close, name, 0, 0, 0, 0, 0};
}

struct Case {
  const char* name;
  std::vector<Step> steps;
  bool forgetClosed = true;  // the main window tells the history of a closed view
};

void PrintTo(const Case& c, std::ostream* out)
{
  *out << c.name;
}

class NavigationHistoryTest : public ::testing::TestWithParam<Case> {};

TEST_P(NavigationHistoryTest, ShowsThePlacesInTurn)
{
  NavigationHistory history;
  std::string dead;
  const NavigationHistory::ViewAlive alive = [&dead](WindowHandle handle) {
    for (char name : dead)
      if (view(name) == handle)
        return false;
    return true;
  };
  int number = 0;
  for (const Step& step : GetParam().steps) {
    ++number;
    std::optional<NavigationPlace> shown;
    switch (step.op) {
    case Op::Moved:
      history.moved(at(step.fromView, step.fromTop), at(step.view, step.top));
      continue;
    case Op::Close:
      dead += step.view;
      if (GetParam().forgetClosed)
        history.forgetView(view(step.view));
      continue;
    case Op::Back: shown = history.back(at(step.view, step.top), alive); break;
    case Op::Forward: shown = history.forward(at(step.view, step.top), alive); break;
    }
    if (step.shown == 0) {
      EXPECT_FALSE(shown.has_value()) << "step " << number;
    } else {
      ASSERT_TRUE(shown.has_value()) << "step " << number;
      EXPECT_EQ(shown->view, view(step.shown)) << "step " << number;
      EXPECT_EQ(shown->topRecord, step.shownTop) << "step " << number;
      EXPECT_EQ(shown->markRecord, step.shownTop) << "step " << number;
    }
  }
}

std::vector<Case> cases()
{
  std::vector<Case> all = {
      {"BackAndForwardRetraceADefinitionOpened",
       {moved('A', 7, 'B', 50), back('B', 50, 'A', 7), back('A', 7), forward('A', 7, 'B', 50),
        forward('B', 50), back('B', 50, 'A', 7)}},
      // The user scrolled B after arriving and before going on: back returns to where B was left,
      // and forward from A to it too.
      {"WhereAViewWasLeftIsWhereBackReturns",
       {moved('A', 10, 'B', 50), moved('B', 80, 'C', 5), back('C', 5, 'B', 80), back('B', 80, 'A', 10),
        forward('A', 12, 'B', 80), forward('B', 80, 'C', 5)}},
      // Gotos within one view are places of that view.
      {"GotosInOneViewAreStepsOfIt",
       {moved('A', 1, 'A', 500), moved('A', 500, 'A', 900), back('A', 900, 'A', 500), back('A', 500, 'A', 1),
        forward('A', 1, 'A', 500)}},
      // A new navigation after going back drops the places ahead, as a browser does.
      {"ANewMoveDropsThePlacesAhead",
       {moved('A', 1, 'B', 50), back('B', 50, 'A', 1), moved('A', 1, 'C', 9), forward('C', 9),
        back('C', 9, 'A', 1), back('A', 1)}},
      // A step that shows what was shown already is no place.
      {"AMoveThatMovesNothingIsNoPlace", {moved('A', 5, 'A', 5), back('A', 5), forward('A', 5)}},
      // The user went to view C by the mouse: back first keeps C, so forward returns to it.
      {"BackFromAViewNavigationDidNotReach",
       {moved('A', 1, 'B', 50), back('C', 3, 'B', 50), back('B', 50, 'A', 1), forward('A', 1, 'B', 50),
        forward('B', 50, 'C', 3)}},
      {"AClosedViewIsForgotten",
       {moved('A', 1, 'B', 50), moved('B', 50, 'C', 7), closed('B'), back('C', 7, 'A', 1), forward('A', 1, 'C', 7),
        closed('C'), forward('A', 1), back('A', 1)}},
      // Closing the view of the present place leaves the places on either side.
      {"ClosingThePresentViewKeepsBothSides",
       {moved('A', 1, 'B', 50), moved('B', 50, 'C', 7), back('C', 7, 'B', 50), closed('B'), forward('A', 1, 'C', 7),
        back('C', 7, 'A', 1)}},
      // Closing a view behind the present place keeps the present place.
      {"ClosingAnEarlierViewKeepsThePresentPlace",
       {moved('A', 1, 'B', 50), moved('B', 50, 'C', 7), moved('C', 7, 'D', 3), back('D', 3, 'C', 7), closed('B'),
        forward('C', 7, 'D', 3), back('D', 3, 'C', 7), back('C', 7, 'A', 1)}},
      // Places on either side of a closed view's that are one spot become one place.
      {"PlacesThatMeetOnOneSpotAreOne",
       {moved('A', 1, 'B', 50), moved('B', 50, 'A', 1), closed('B'), back('A', 1)}},
      // A view closed that the history was not told of (its slot may be gone already) is passed over.
      {"ADeadViewIsPassedOver",
       {moved('A', 1, 'B', 50), moved('B', 50, 'C', 7), closed('B'), back('C', 7, 'A', 1), forward('A', 1, 'C', 7)},
       false},
  };
  // The oldest places go once the history is full: after 150 gotos, back reaches 99 places.
  Case trim{"TheOldestPlacesGo", {}};
  for (int top = 1; top <= 150; ++top)
    trim.steps.push_back(moved('A', top, 'A', top + 1));
  for (int top = 151; top > 52; --top)
    trim.steps.push_back(back('A', top, 'A', top - 1));
  trim.steps.push_back(back('A', 52));
  trim.steps.push_back(forward('A', 52, 'A', 53));
  all.push_back(trim);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Steps, NavigationHistoryTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(NavigationHistoryCapacity, KeepsAtMostItsCapacity)
{
  NavigationHistory history;
  for (int top = 1; top <= 500; ++top)
    history.moved(at('A', top), at('A', top + 1));
  EXPECT_EQ(history.places().size(), NavigationHistory::Capacity);
  EXPECT_EQ(history.places().back().topRecord, 501);
  EXPECT_EQ(history.present(), NavigationHistory::Capacity - 1);
}

} // namespace
