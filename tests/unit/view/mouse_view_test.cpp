// The mouse of a view: hit testing on the column grid, clicks, drags, auto-scroll, double
// clicks, button 2 and drops.

#include <cstring>
#include <string>

#include "input_view_fixture.h"
#include "view/hit_test.h"
#include "view/view_mouse.h"

// Failures name the step a double click took.
void PrintTo(DoubleClickAction action, std::ostream* out)
{
  static const char* const names[] = {"Nothing", "Include", "Restore", "Collapse", "Expand"};
  *out << names[static_cast<int>(action)];
}

namespace {

using MouseTest = InputViewTest;

std::string label()
{
  return std::string(IsolatedLabel.text, static_cast<size_t>(std::max(0, IsolatedLabel.length)));
}

TEST_F(MouseTest, AClickInsideACharacterGivesItsColumn)
{
  ViewSlot& slot = open({std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ")});
  const ViewMetrics m = metricsOf(host);
  struct Case {
    int firstColumn;
    int x;
    int column;
  } const cases[] = {
      {0, 6 + 2 * 8 + 4, 3},   // middle of the third character
      {10, 6 + 2 * 8 + 4, 13}, // the same click with ten columns scrolled out
      {0, 6 + 2 * 8, 2},       // exactly on its left edge: the column before
      {0, 6 + 2 * 8 + 1, 3},
      {0, 4, 0},               // in the margin, left of the text
      {0, 6 + 40 * 8, 26},     // right of the record's end: its end point
  };
  for (const Case& c : cases) {
    slot.firstColumn = c.firstColumn;
    const auto hit = hitTest(slot, c.x, yOfRow(1), m);
    ASSERT_TRUE(hit) << c.x;
    EXPECT_EQ(hit->column, c.column) << "x " << c.x << " first column " << c.firstColumn;
    EXPECT_EQ(hit->recordNumber, 1);
    EXPECT_EQ(hit->py, 126);
  }
  slot.firstColumn = 0;
  const auto end = hitTest(slot, 6 + 40 * 8, yOfRow(1), m);
  EXPECT_EQ(end->px, 6 + 26 * 8);
  const auto margin = hitTest(slot, 4, yOfRow(1), m);
  EXPECT_EQ(margin->px, 3);  // half the margin
}

TEST_F(MouseTest, ARecordOfFullLengthIsHitWhole)
{
  // 256 bytes: the longest record, one more than a tab-expanded one can show.
  ViewSlot& slot = open({std::string(255, 'A') + "Z"});
  ASSERT_EQ(slot.recordCount, 1);
  host.width = 6 + 300 * 8;
  slot.firstColumn = 200;
  const auto hit = hitTest(slot, xOfColumn(56), yOfRow(1), metricsOf(host));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->length, 56);
  EXPECT_EQ(hit->column, 256);
  EXPECT_EQ(hit->text[55], 'Z');
  slot.firstColumn = 0;
  EXPECT_EQ(hitTest(slot, xOfColumn(256), yOfRow(1), metricsOf(host))->length, 256);
}

TEST_F(MouseTest, TheDeadBorderGivesNoHit)
{
  ViewSlot& slot = openNumbered(30);
  const ViewMetrics m = metricsOf(host);
  const int points[][2] = {{2, 70}, {804, 70}, {100, 134}, {100, 6}};
  for (const auto& p : points)
    EXPECT_FALSE(hitTest(slot, p[0], p[1], m)) << p[0] << "," << p[1];
  EXPECT_TRUE(hitTest(slot, 3, 70, m));
  EXPECT_TRUE(hitTest(slot, 100, 7, m));
}

TEST_F(MouseTest, RowsMapToRecordsPastHiddenRangesAndBelowTheEnd)
{
  ViewSlot& slot = openNumbered(30);
  slot.set(RecordsHidden, true);
  slot.hiddenFrom = 4;  // records 5 to 9 on one marker line, row 5
  slot.hiddenTo = 8;
  const ViewMetrics m = metricsOf(host);
  EXPECT_EQ(hitTest(slot, 20, yOfRow(4), m)->recordNumber, 4);
  EXPECT_EQ(hitTest(slot, 20, yOfRow(5), m)->recordNumber, 5);
  EXPECT_EQ(hitTest(slot, 20, yOfRow(6), m)->recordNumber, 10);

  ViewSlot& shortView = openNumbered(3);
  EXPECT_EQ(hitTest(shortView, 20, yOfRow(8), m)->recordNumber, 3);
}

TEST_F(MouseTest, AClickPlacesTheCursorAndIsolatesTheLabel)
{
  ViewSlot& slot = open({"  CALL XYZ(1)", "{", "SHORT"}, 5);
  button1Down(slot, xOfColumn(8), yOfRow(1), false, host);
  EXPECT_EQ(host.activations, 1);
  EXPECT_TRUE(slot.has(ButtonDown));
  EXPECT_EQ(slot.markRecord, 1);
  EXPECT_EQ(slot.markEndRecord, 1);
  EXPECT_EQ(slot.markColumn, 8);
  EXPECT_EQ(slot.markEndColumn, 8);
  EXPECT_EQ(slot.labelRecord, 0);
  EXPECT_EQ(slot.labelColumn, 8);
  EXPECT_EQ(label(), "XYZ");
  EXPECT_EQ(host.wholeInvalidations, 1);

  button1Down(slot, xOfColumn(11), yOfRow(1), false, host);  // the '('
  EXPECT_FALSE(IsolatedLabel.usable());

  // A brace alone on its line can be clicked too.
  button1Down(slot, xOfColumn(1), yOfRow(2), false, host);
  EXPECT_EQ(label(), "{");
  EXPECT_EQ(slot.labelRecord, 1);

  // Right of the record's end: the cursor goes to its last character.
  button1Down(slot, xOfColumn(30), yOfRow(3), false, host);
  EXPECT_EQ(label(), "SHORT");
  EXPECT_EQ(slot.markRecord, 3);
  EXPECT_EQ(slot.markColumn, 5);

  // A record scrolled out to the left shows nothing: the label and its column stay.
  slot.firstColumn = 6;
  button1Down(slot, xOfColumn(2), yOfRow(3), false, host);
  EXPECT_EQ(label(), "SHORT");
  EXPECT_EQ(slot.labelColumn, 5);
  EXPECT_EQ(slot.markColumn, 0);
  slot.firstColumn = 0;

  // A click in the dead border only activates the view and holds the button.
  slot.set(ButtonDown, false);
  button1Down(slot, 1, yOfRow(1), false, host);
  EXPECT_TRUE(slot.has(ButtonDown));
  EXPECT_EQ(slot.markRecord, 3);

  button1Down(slot, xOfColumn(3), yOfRow(1), true, host);
  EXPECT_FALSE(slot.has(ButtonDown));  // Ctrl opens Edit Line instead of dragging
  EXPECT_EQ(slot.markRecord, 1);
}

TEST_F(MouseTest, ADragUpwardsIsOrderedOnRelease)
{
  ViewSlot& slot = openNumbered(40);
  slot.topRecord = 5;  // record 10 on row 6, record 8 on row 4
  button1Down(slot, xOfColumn(5) - 4 + 1, yOfRow(6), false, host);
  ASSERT_EQ(slot.markRecord, 10);
  ASSERT_EQ(slot.markColumn, 3);  // the records are 'R10': column 3 is the last one
  slot.markColumn = slot.markEndColumn = 5;  // as if the record were longer
  host.clear();
  EXPECT_EQ(mouseMove(slot, xOfColumn(2), yOfRow(4), host), DragState::Idle);
  EXPECT_TRUE(slot.has(AreaMarked));
  EXPECT_TRUE(host.captured);
  EXPECT_EQ(host.pointer, ViewPointer::Drag);
  // Only the band between the two lines: from below row 6 (baseline 56) to above row 4 (84).
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], (ViewRect{6, 56 - 3 - 14, 806, 84 + 14}));
  button1Up(slot, xOfColumn(2), yOfRow(4), host);
  EXPECT_EQ(slot.markRecord, 8);
  EXPECT_EQ(slot.markColumn, 2);
  EXPECT_EQ(slot.markEndRecord, 10);
  EXPECT_EQ(slot.markEndColumn, 5);
  EXPECT_TRUE(slot.has(AreaMarked));
  EXPECT_FALSE(slot.has(ButtonDown));
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(host.pointer, ViewPointer::Arrow);
}

TEST_F(MouseTest, PressAndReleaseWithoutMovingMarksNothing)
{
  ViewSlot& slot = open({"HELLO WORLD"});
  button1Down(slot, xOfColumn(4), yOfRow(1), false, host);
  host.clear();
  button1Up(slot, xOfColumn(4), yOfRow(1), host);
  EXPECT_FALSE(slot.has(AreaMarked));
  EXPECT_EQ(slot.markColumn, slot.markEndColumn);
  EXPECT_EQ(host.wholeInvalidations, 0);

  // A move back onto the start point releases the capture instead of marking.
  button1Down(slot, xOfColumn(4), yOfRow(1), false, host);
  mouseMove(slot, xOfColumn(4), yOfRow(1), host);
  EXPECT_FALSE(slot.has(AreaMarked));
  EXPECT_FALSE(host.captured);
  button1Up(slot, xOfColumn(4), yOfRow(1), host);
  // Without the button, a move only restores the arrow.
  host.clear();
  EXPECT_EQ(mouseMove(slot, xOfColumn(8), yOfRow(1), host), DragState::Idle);
  EXPECT_EQ(host.pointer, ViewPointer::Arrow);
  EXPECT_TRUE(host.untouched());
}

TEST_F(MouseTest, HoldingTheButtonBelowTheTextScrollsALineAStepToTheLastButOne)
{
  ViewSlot& slot = openNumbered(25);
  button1Down(slot, xOfColumn(2), yOfRow(3), false, host);
  host.clear();
  ASSERT_EQ(mouseMove(slot, xOfColumn(2), 2, host), DragState::AutoScroll);
  int steps = 0;
  while (autoScrollStep(slot, 2, host)) {
    ++steps;
    // The end is on the last line of the window, or on the last record once that is shown.
    ASSERT_EQ(slot.markEndRecord, std::min(slot.topRecord + 9, 25)) << "top " << slot.topRecord;
  }
  EXPECT_EQ(slot.topRecord, 24);
  EXPECT_EQ(steps, 23);
  EXPECT_EQ(host.scrolls.size(), 23u);
  EXPECT_EQ(host.scrolls[0].dy, 14);
  EXPECT_EQ(host.invalidated[1], (ViewRect{0, 0, 806, 28}));  // the bottom two lines
  EXPECT_TRUE(slot.has(AreaMarked));
  EXPECT_EQ(slot.markEndRecord, 25);
  EXPECT_EQ(slot.markEndColumn, 2);  // the column stays where the drag left it

  // Above the text it scrolls back; a pointer back over the text ends the steps.
  EXPECT_TRUE(autoScrollStep(slot, 138, host));
  EXPECT_EQ(slot.topRecord, 23);
  EXPECT_FALSE(autoScrollStep(slot, 70, host));
  EXPECT_EQ(slot.topRecord, 23);
  button1Up(slot, 1, 1, host);
  EXPECT_FALSE(autoScrollStep(slot, 2, host));
}

TEST_F(MouseTest, AutoScrollHoldsTheSelectEndToTheEdgeLineHoweverFarThePointerGoes)
{
  // y of the pointer in the 140-pixel window (10 lines of 14): just outside the text, a line
  // out, and far out, below (y < 7) and above (y > 133).
  struct Case {
    int y;
    bool below;
  } const cases[] = {{2, true}, {-14, true}, {-5000, true}, {138, false}, {154, false}, {5140, false}};
  for (const Case& c : cases) {
    ViewSlot& slot = openNumbered(60);
    slot.topRecord = 20;
    button1Down(slot, xOfColumn(2), yOfRow(5), false, host);  // record 24
    host.clear();
    for (int step = 1; step <= 3; ++step) {
      ASSERT_TRUE(autoScrollStep(slot, c.y, host)) << c.y;
      EXPECT_EQ(slot.topRecord, c.below ? 20 + step : 20 - step) << c.y;
      EXPECT_EQ(slot.markEndRecord, c.below ? slot.topRecord + 9 : slot.topRecord) << "y " << c.y << " step " << step;
    }
    // The first step moves the end from record 24 to the edge line: every line between changes.
    // Record 24 has moved to row 4 (baseline 84) below, to row 6 (baseline 56) above.
    ASSERT_EQ(host.invalidated.size(), 3u);
    EXPECT_EQ(host.invalidated[0], c.below ? (ViewRect{0, 0, 806, 84 - 3 + 14}) : (ViewRect{0, 56 - 3, 806, 140})) << c.y;
    EXPECT_EQ(host.invalidated[2], c.below ? (ViewRect{0, 0, 806, 28}) : (ViewRect{0, 140 - 28 - 3, 806, 140})) << c.y;
    button1Up(slot, 1, 1, host);
  }

  // The last line stands for what painting puts on it: records 25 to 29 take one marker line.
  ViewSlot& slot = openNumbered(60);
  slot.topRecord = 20;
  slot.set(RecordsHidden, true);
  slot.hiddenFrom = 24;
  slot.hiddenTo = 28;
  button1Down(slot, xOfColumn(2), yOfRow(2), false, host);
  ASSERT_TRUE(autoScrollStep(slot, -5000, host));
  EXPECT_EQ(slot.markEndRecord, 34);
}

TEST_F(MouseTest, AutoScrollBelowTheTextFromTheLastRecordRepaintsTheTopItComesBackTo)
{
  // After End the last record stands alone on the first line; scrolling on puts the last but
  // one at the top, and the picture must follow although no pixels can be moved.
  ViewSlot& slot = openNumbered(25);
  slot.topRecord = 25;
  button1Down(slot, xOfColumn(2), yOfRow(1), false, host);
  host.clear();
  EXPECT_FALSE(autoScrollStep(slot, 2, host));
  EXPECT_EQ(slot.topRecord, 24);
  EXPECT_TRUE(host.scrolls.empty());
  EXPECT_EQ(host.wholeInvalidations, 1);
  host.clear();
  EXPECT_FALSE(autoScrollStep(slot, 2, host));
  EXPECT_TRUE(host.untouched());
}

TEST_F(MouseTest, DoubleClickRestoresCollapsesOrExpandsByLanguageAndLabel)
{
  using Action = DoubleClickAction;
  struct Case {
    int language;
    int labelRecord;  // record index the first click isolated its label on
    const char* label;
    bool collapsed;   // records 0 to 2 are a collapsed pair
    Action action;
  } const cases[] = {
      {3, 0, "BEGIN", false, Action::Collapse},
      {3, 0, "begin", false, Action::Collapse},
      {3, 0, "Begin", false, Action::Expand},  // only all upper or all lower case opens
      {3, 0, "BEGINS", false, Action::Expand},
      {3, 3, "do", false, Action::Expand},     // no opener in Pascal
      {4, 3, "do", false, Action::Collapse},   // but one in PL/S
      {4, 3, "DO", false, Action::Collapse},
      {5, 5, "{", false, Action::Collapse},
      {1, 0, "BEGIN", false, Action::Expand},  // no pairs in S/370 assembler
      {3, 0, "BEGIN", true, Action::Restore},  // on the collapsed pair's first record
      {3, 6, "BEGIN", true, Action::Expand},   // an opener elsewhere while a pair is collapsed
      {3, 1, "X", true, Action::Expand},
      {7, 0, "BEGIN", false, Action::Nothing}, // a profile language neither collapses nor expands
  };
  for (const Case& c : cases) {
    ViewSlot& slot = open({"BEGIN", "X := 1", "END", "do", "Do", "{", "begin"}, c.language);
    slot.set(PairCollapsed, c.collapsed);
    slot.collapsedFrom = 0;
    slot.collapsedTo = 2;
    slot.labelRecord = c.labelRecord;
    IsolatedLabel.length = static_cast<int32_t>(std::strlen(c.label));
    std::memcpy(IsolatedLabel.text, c.label, static_cast<size_t>(IsolatedLabel.length));
    host.clear();
    host.pointers.clear();
    const std::string which = std::string(c.label) + " in language " + std::to_string(c.language);
    EXPECT_EQ(doubleClick(slot, host), c.action) << which;
    const bool busy = c.action == Action::Collapse || c.action == Action::Expand;
    const std::vector<ViewPointer> pointers =
        busy ? std::vector<ViewPointer>{ViewPointer::Wait, ViewPointer::Arrow} : std::vector<ViewPointer>{};
    EXPECT_EQ(host.pointers, pointers) << which;
    // A collapse starts at the clicked record and a restore opens the pair, each repainting
    // everything; an expand leaves the pair as it was.
    if (c.action == Action::Collapse) {
      EXPECT_TRUE(slot.has(PairCollapsed)) << which;
      EXPECT_EQ(slot.collapsedFrom, c.labelRecord) << which;
    } else {
      EXPECT_EQ(slot.has(PairCollapsed), c.collapsed && c.action != Action::Restore) << which;
      EXPECT_EQ(slot.collapsedFrom, 0) << which;
    }
    const bool repaint = c.action == Action::Collapse || c.action == Action::Restore;
    EXPECT_EQ(host.wholeInvalidations, repaint ? 1 : 0) << which;
  }

  // With the Include option on, a record that is no include statement goes on to the pair; one
  // outside the file ends the handling at once.
  ViewSlot& slot = open({"BEGIN", "END"}, 3);
  UserSettings.include = 1;
  std::memcpy(IsolatedLabel.text, "BEGIN", 5);
  IsolatedLabel.length = 5;
  slot.labelRecord = 0;
  EXPECT_EQ(doubleClick(slot, host), Action::Collapse);
  slot.labelRecord = 2;
  host.pointers.clear();
  EXPECT_EQ(doubleClick(slot, host), Action::Nothing);
  EXPECT_TRUE(host.pointers.empty());
}

TEST_F(MouseTest, Button2LocatesTheIsolatedLabel)
{
  ViewSlot& slot = open({"X = Abc + 1"});
  button1Down(slot, xOfColumn(6), yOfRow(1), false, host);
  ASSERT_EQ(label(), "Abc");
  button2Click(slot, true, host);
  EXPECT_EQ(std::string(LocateString.text, 3), "ABC");
  EXPECT_EQ(LocateString.length, 3);
  EXPECT_FALSE(LocateString.caseSensitive);
  button2Click(slot, false, host);
  EXPECT_EQ(std::string(LocateString.text, 3), "Abc");
  EXPECT_TRUE(LocateString.caseSensitive);

  resetLocateString();
  IsolatedLabel.length = 40;  // not usable
  button2Click(slot, false, host);
  EXPECT_EQ(LocateString.length, 0);
}

TEST_F(MouseTest, DroppedFilesOpenUnderTheirNamesWithTheLanguageOfTheUpperCasedType)
{
  dropFiles({"/tmp/dir.v2/x.pas", "/tmp/X.PAS", "/tmp/NOTYPE", "/tmp/main.c"}, host);
  ASSERT_EQ(host.opened.size(), 4u);
  EXPECT_EQ(host.opened[0], (std::pair<std::string, int>{"/tmp/dir.v2/x.pas", 3}));
  EXPECT_EQ(host.opened[1], (std::pair<std::string, int>{"/tmp/X.PAS", 3}));
  EXPECT_EQ(host.opened[2].second, 0);
  EXPECT_EQ(host.opened[3], (std::pair<std::string, int>{"/tmp/main.c", 5}));
}

} // namespace
