// Scroll bars and one-line scrolls: limits, marker lines passed in one step, comment
// suppression switched off by one-line scrolls only, and what each repaints.

#include "input_view_fixture.h"
#include "view/view_keys.h"
#include "view/view_scroll.h"

namespace {

using ScrollTest = InputViewTest;

struct PageCase {
  int records;
  int top;
  LineScroll command;
  int expectedTop;
};

// A page is 9 records. From 1 it leads to 10 and from 30 back to 21. Paging down stops at the last
// record but one: 95 + 9 = 104 becomes 99 of 100, and with 5 records 10 becomes 4. Paging up stops
// at 1.
TEST_F(ScrollTest, PageScrollsMoveByRowsLessOneWithinTheLimits)
{
  // The fake window shows 10 rows.
  const PageCase cases[] = {
      {100, 1, LineScroll::PageDown, 10}, {100, 95, LineScroll::PageDown, 99}, {5, 1, LineScroll::PageDown, 4},
      {100, 30, LineScroll::PageUp, 21},  {100, 5, LineScroll::PageUp, 1},
  };
  for (const PageCase& c : cases) {
    ViewSlot& slot = openNumbered(c.records);
    slot.topRecord = c.top;
    // The host gathers calls over the whole test, so it is emptied to count this scroll's repaints
    // alone.
    host.clear();
    verticalScroll(slot, c.command, 0, host);
    EXPECT_EQ(slot.topRecord, c.expectedTop) << c.records << " records from " << c.top;
    EXPECT_EQ(host.wholeInvalidations, 1);
  }
}

TEST_F(ScrollTest, PageScrollsMoveByTheRowsShownAMarkerRowCountingAsOne)
{
  // Records 1 to 30 and 10031 to 10080 are code; the 10000 between them are comment records,
  // more than two chunks of the comment classes, so a run is stepped over a chunk at a time.
  std::vector<std::string> lines;
  for (int i = 1; i <= 10080; ++i)
    lines.push_back(i > 30 && i <= 10030 ? "* note" : "R" + std::to_string(i));
  enum Fold { Comments, Hidden, Paired };
  struct Case {
    const char* what;
    Fold fold;
    int top;
    LineScroll command;
    int expectedTop;
  } const cases[] = {
      // Rows R26..R30, the marker, R10031..R10034: the last row becomes the first.
      {"down over a comment run", Comments, 26, LineScroll::PageDown, 10034},
      {"up over a comment run", Comments, 10034, LineScroll::PageUp, 26},
      // On the marker row at the top: the marker, then R10031..R10039.
      {"down from inside a comment run", Comments, 5000, LineScroll::PageDown, 10039},
      {"up with two rows below the marker", Comments, 10033, LineScroll::PageUp, 25},
      {"up stops at the first record", Comments, 5, LineScroll::PageUp, 1},
      // Records 4 to 9999 folded: R1..R3, the marker, R10000..R10005.
      {"down over a hidden range", Hidden, 1, LineScroll::PageDown, 10005},
      {"up over a hidden range", Hidden, 10005, LineScroll::PageUp, 1},
      {"down over a collapsed pair", Paired, 1, LineScroll::PageDown, 10005},
      {"up over a collapsed pair", Paired, 10005, LineScroll::PageUp, 1},
      // Near the end the limits hold as without folds.
      {"down at the end", Comments, 10075, LineScroll::PageDown, 10079},
  };
  ViewSlot& slot = open(lines, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    slot.flags = 0;
    if (c.fold == Comments)
      slot.set(CommentsSuppressed, true);
    slot.set(RecordsHidden, c.fold == Hidden);
    slot.set(PairCollapsed, c.fold == Paired);
    slot.hiddenFrom = slot.collapsedFrom = 3;
    slot.hiddenTo = slot.collapsedTo = 9998;
    slot.topRecord = c.top;
    host.clear();
    verticalScroll(slot, c.command, 0, host);
    EXPECT_EQ(slot.topRecord, c.expectedTop);
    EXPECT_EQ(host.wholeInvalidations, 1);
    // Page scrolls leave comment suppression as it was.
    EXPECT_EQ(slot.has(CommentsSuppressed), c.fold == Comments);
  }
}

TEST_F(ScrollTest, SliderPositionIsTakenWholeBeyondSixteenBits)
{
  ViewSlot& slot = openNumbered(10);
  slot.recordCount = 200000;  // only the count matters here
  // 123456 does not fit in 16 bits, so a position cut to a short would give another top record.
  verticalScroll(slot, LineScroll::SliderPosition, 123456, host);
  EXPECT_EQ(slot.topRecord, 123456);
  // A command of kind Other leaves the top alone, whatever position comes with it.
  verticalScroll(slot, LineScroll::Other, 5, host);
  EXPECT_EQ(slot.topRecord, 123456);
  // The count must match the ten records that exist again before the test ends.
  slot.recordCount = 10;
}

TEST_F(ScrollTest, EndThenOneLineDownComesBackToTheLastButOne)
{
  ViewSlot& slot = openNumbered(50);
  // End may put the last record on the first line, one further than the line and page scrolls go.
  // The next line down therefore moves the top back, from 50 to 49.
  virtualKey(slot, ViewKey::End, {}, host);
  EXPECT_EQ(slot.topRecord, 50);
  host.clear();
  verticalScroll(slot, LineScroll::LineDown, 0, host);
  EXPECT_EQ(slot.topRecord, 49);
  // Nothing can be scrolled, but the picture must show the new top.
  EXPECT_TRUE(host.scrolls.empty());
  EXPECT_EQ(host.wholeInvalidations, 1);
  host.clear();
  // Now the top is at the limit for line scrolls, so the same command does nothing at all, not
  // even a repaint.
  verticalScroll(slot, LineScroll::LineDown, 0, host);
  EXPECT_EQ(slot.topRecord, 49);
  EXPECT_TRUE(host.untouched());
}

TEST_F(ScrollTest, OneLineScrollsMovePixelsAndRepaintOnlyTheUncoveredLine)
{
  ViewSlot& slot = openNumbered(50);
  slot.topRecord = 5;
  scrollLineDown(slot, host);
  EXPECT_EQ(slot.topRecord, 6);
  ASSERT_EQ(host.scrolls.size(), 1u);
  // y grows upwards, so a positive dy lifts the text by one line height, 14.
  EXPECT_EQ(host.scrolls[0].dy, 14);
  // The area starts right of the 6 pixel margin and is 10 rows of 14 high.
  EXPECT_EQ(host.scrolls[0].area, (ViewRect{6, 0, 806, 140}));
  EXPECT_EQ(host.wholeInvalidations, 0);

  host.clear();
  scrollLineUp(slot, host);
  EXPECT_EQ(slot.topRecord, 5);
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].dy, -14);
  // The new first line, descenders included: from 140 - 14 - 3 to the top.
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], (ViewRect{6, 123, 806, 140}));

  slot.topRecord = 1;
  host.clear();
  scrollLineUp(slot, host);
  EXPECT_EQ(slot.topRecord, 1);
  EXPECT_TRUE(host.untouched());
}

TEST_F(ScrollTest, OneLineScrollsPassOverAMarkerLineInOneStep)
{
  ViewSlot& slot = openNumbered(50);
  slot.set(RecordsHidden, true);
  // The range counts records from 0 while topRecord counts from 1, so index 4 is record 5.
  slot.hiddenFrom = 4;  // records 5 to 9
  slot.hiddenTo = 8;
  slot.topRecord = 9;  // the last hidden record: the marker is on the first line
  scrollLineUp(slot, host);
  EXPECT_EQ(slot.topRecord, 4);  // the record just before the range; the marker moves down a line
  slot.topRecord = 5;            // the first hidden record shows as the marker
  scrollLineDown(slot, host);
  EXPECT_EQ(slot.topRecord, 10);

  // Hiding is switched off so that the collapsed pair alone decides the next steps.
  slot.set(RecordsHidden, false);
  slot.set(PairCollapsed, true);
  // Records 20 to 30. The rule is the same as for hidden records: up from 30 leads to 19, and down
  // from 20 leads to 31.
  slot.collapsedFrom = 19;
  slot.collapsedTo = 29;
  slot.topRecord = 30;
  scrollLineUp(slot, host);
  EXPECT_EQ(slot.topRecord, 19);
  slot.topRecord = 20;
  scrollLineDown(slot, host);
  EXPECT_EQ(slot.topRecord, 31);
}

TEST_F(ScrollTest, OneLineScrollsSwitchCommentSuppressionOffPageScrollsDoNot)
{
  ViewSlot& slot = openNumbered(50);
  struct Case {
    const char* name;
    void (*scroll)(ViewSlot&, ViewHost&);
    bool switchesOff;
  };
  const Case cases[] = {
      {"line down", [](ViewSlot& s, ViewHost& h) { verticalScroll(s, LineScroll::LineDown, 0, h); }, true},
      {"line up", [](ViewSlot& s, ViewHost& h) { verticalScroll(s, LineScroll::LineUp, 0, h); }, true},
      {"column right", [](ViewSlot& s, ViewHost& h) { horizontalScroll(s, ColumnScroll::LineRight, 0, h); }, true},
      {"column left", [](ViewSlot& s, ViewHost& h) { horizontalScroll(s, ColumnScroll::LineLeft, 0, h); }, true},
      {"page down", [](ViewSlot& s, ViewHost& h) { verticalScroll(s, LineScroll::PageDown, 0, h); }, false},
      {"page right", [](ViewSlot& s, ViewHost& h) { horizontalScroll(s, ColumnScroll::PageRight, 0, h); }, false},
      {"Down key scrolling", [](ViewSlot& s, ViewHost& h) {
         // The cursor goes on the last of the 10 rows, so that Down has to scroll the window and
         // not just move the cursor.
         s.markRecord = s.markEndRecord = s.topRecord + 9;
         virtualKey(s, ViewKey::Down, {}, h);
       }, true},
      {"Right key scrolling", [](ViewSlot& s, ViewHost& h) {
         // 100 columns fit right of the margin, so the cursor has to be this far right for the key
         // to scroll.
         s.markColumn = s.firstColumn + 100;
         virtualKey(s, ViewKey::Right, {}, h);
       }, true},
  };
  for (const Case& c : cases) {
    // The cases share one slot, so each starts from the same place, far enough from the limits for
    // a scroll either way to move something.
    slot.topRecord = 20;
    slot.firstColumn = 5;
    slot.set(CommentsSuppressed, true);
    host.clear();
    c.scroll(slot, host);
    EXPECT_EQ(slot.has(CommentsSuppressed), !c.switchesOff) << c.name;
    if (c.switchesOff) {
      // The line assignment changes: everything is repainted rather than moved.
      EXPECT_EQ(host.wholeInvalidations, 1) << c.name;
      EXPECT_TRUE(host.scrolls.empty()) << c.name;
    }
  }
}

TEST_F(ScrollTest, HorizontalScrollsKeepFirstColumnBetween0And256)
{
  ViewSlot& slot = openNumbered(5);
  // A page is half the columns that fit right of the margin: (806 - 6) / 8 / 2 = 50.
  horizontalScroll(slot, ColumnScroll::PageRight, 0, host);
  EXPECT_EQ(slot.firstColumn, 50);
  ASSERT_EQ(host.scrolls.size(), 1u);
  // 50 columns of 8 pixels, negative because the text moves left.
  EXPECT_EQ(host.scrolls[0].dx, -400);
  EXPECT_EQ(host.hbarPosition, 50);

  slot.firstColumn = 230;
  host.clear();
  horizontalScroll(slot, ColumnScroll::PageRight, 0, host);
  // 230 + 50 = 280 is cut to 256. A page cut short by a limit repaints the whole window instead of
  // moving pixels.
  EXPECT_EQ(slot.firstColumn, 256);
  EXPECT_EQ(host.wholeInvalidations, 1);

  host.clear();
  horizontalScroll(slot, ColumnScroll::LineRight, 0, host);
  EXPECT_EQ(slot.firstColumn, 256);
  EXPECT_TRUE(host.untouched());

  slot.firstColumn = 0;
  host.clear();
  horizontalScroll(slot, ColumnScroll::LineLeft, 0, host);
  EXPECT_EQ(slot.firstColumn, 0);
  EXPECT_TRUE(host.untouched());
  EXPECT_EQ(host.hbarPosition, 0);

  slot.firstColumn = 3;
  horizontalScroll(slot, ColumnScroll::LineLeft, 0, host);
  EXPECT_EQ(slot.firstColumn, 2);
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].dx, 8);
  EXPECT_EQ(host.scrolls[0].area.left, 6);  // the margin never moves

  host.clear();
  horizontalScroll(slot, ColumnScroll::PageLeft, 0, host);
  // 2 - 50 is cut to 0, again with a whole repaint.
  EXPECT_EQ(slot.firstColumn, 0);
  EXPECT_EQ(host.wholeInvalidations, 1);

  // A position that comes from the slider is not written back to the scroll bar, so the number of
  // settings must stay as it was before the call.
  const int sets = host.hbarSets;
  horizontalScroll(slot, ColumnScroll::SliderPosition, 77, host);
  EXPECT_EQ(slot.firstColumn, 77);
  EXPECT_EQ(host.hbarSets, sets);
}

} // namespace
