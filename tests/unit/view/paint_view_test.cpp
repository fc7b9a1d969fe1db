// The paint loop: marker lines, tab expansion, the update band, the fill below, grid and cursor.

#include <cstring>

#include "paint_fixture.h"
#include "view/display_line.h"

namespace {

// Each text carries its 1-based record number, so an expected row such as R10 names the record it
// must come from. A count of zero gives no records.
std::vector<std::string> numbered(int count)
{
  std::vector<std::string> records;
  for (int i = 1; i <= count; ++i)
    records.push_back("R" + std::to_string(i));
  return records;
}

TEST_F(PaintTest, HiddenRecordsShowOneMarkerAlsoWhenThePaintStartsInsideThem)
{
  // Fourteen records are few enough that the second case runs out: from top 7 the marker and R10
  // to R14 fill six rows, and the seventh must read as empty.
  load(numbered(14), 5);
  slot.set(RecordsHidden, true);
  // The bounds are zero-based and inclusive while record numbers start at 1, so 4 to 8 covers
  // records 5 to 9.
  slot.hiddenFrom = 4;  // records 5 to 9
  slot.hiddenTo = 8;
  struct Case {
    int top;
    std::vector<std::string> rows;
  } const cases[] = {
      {1, {"R1", "R2", "R3", "R4", SelectedMarkerText, "R10", "R11"}},
      {7, {SelectedMarkerText, "R10", "R11", "R12", "R13", "R14", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.top);
    slot.topRecord = c.top;
    ASSERT_TRUE(paint());
    for (size_t row = 0; row < c.rows.size(); ++row)
      EXPECT_EQ(line(static_cast<int>(row) + 1), c.rows[row]) << "row " << row + 1;
    // Record 10 stands on the row after the marker, wherever the paint began.
    EXPECT_EQ(*windowRowOfRecord(slot, 10, 10), c.top == 1 ? 6 : 2);
    // A hidden record answers with the row of the marker that stands for it. Record 8 is on row 5
    // from top 1, after R1 to R4, and on row 1 when the paint starts inside the range.
    EXPECT_EQ(*windowRowOfRecord(slot, 8, 10), c.top == 1 ? 5 : 1);
  }
  // The loop left the top at 7, where the marker is on row 1; the checks below look for it on row
  // 5.
  slot.topRecord = 1;
  paint();
  const auto marker = canvas.textOn(baseline(5));
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].colour, UserSettings.backColour);
  EXPECT_EQ(marker[0].background, UserSettings.highColour);
  EXPECT_EQ(displayLine(slot, 10), 6);
}

TEST_F(PaintTest, CollapsedPairShowsItsMarkerOnTheLocateColour)
{
  load(numbered(8), 5);
  slot.set(PairCollapsed, true);
  // Zero-based and inclusive as for hidden records: 2 to 5 folds records 3 to 6, so the marker
  // takes row 3 and R7 follows on row 4.
  slot.collapsedFrom = 2;
  slot.collapsedTo = 5;
  paint();
  EXPECT_EQ(line(3), PairedMarkerText);
  EXPECT_EQ(line(4), "R7");
  EXPECT_EQ(canvas.textOn(baseline(3))[0].background, UserSettings.locateColour);
}

TEST_F(PaintTest, EachRunOfCommentRecordsGetsItsOwnMarker)
{
  load({"* one", "* two", " LR 1,2", "", "   ", "* three", " BR 14", "* four", "", "* five"}, 1);
  slot.set(CommentsSuppressed, true);
  paint();
  EXPECT_EQ(line(1), CommentMarkerText);
  EXPECT_EQ(line(2), " LR 1,2");
  EXPECT_EQ(line(3), CommentMarkerText);  // the empty and the blank record join the run
  EXPECT_EQ(line(4), " BR 14");
  EXPECT_EQ(line(5), CommentMarkerText);  // a run that reaches the end of the file
  EXPECT_EQ(line(6), "");
  EXPECT_EQ(canvas.textOn(baseline(1))[0].background, UserSettings.cmmtColour);
  // Every record was examined: the paint stopped at the end of the file.
  EXPECT_EQ(slot.bottomRecord, 10);
  EXPECT_EQ(displayLine(slot, 7), 4);
  EXPECT_EQ(*windowRowOfRecord(slot, 10, 10), 5);
}

TEST_F(PaintTest, CommentRunGoesOnPastAHiddenRangeOrACollapsedPair)
{
  load({"* one", " LR 1,2", " LR 3,4", "* two", " BR 14"}, 1);
  for (const ViewFlag fold : {RecordsHidden, PairCollapsed}) {
    SCOPED_TRACE(static_cast<int>(fold));
    // Assigning the whole flag word drops the fold of the previous pass. Both ranges are set to
    // records 2 and 3 below, so the flag alone decides which fold is painted.
    slot.flags = CommentsSuppressed | fold;
    slot.hiddenFrom = slot.collapsedFrom = 1;
    slot.hiddenTo = slot.collapsedTo = 2;
    paint();
    EXPECT_EQ(line(1), CommentMarkerText);
    EXPECT_EQ(line(2), fold == RecordsHidden ? SelectedMarkerText : PairedMarkerText);
    EXPECT_EQ(line(3), " BR 14");  // '* two' belongs to the run begun above the marker
    EXPECT_EQ(displayLine(slot, 5), 3);
  }
}

TEST_F(PaintTest, TabsExpandToColumnNineAndScrollWithTheFirstColumn)
{
  load({"\tX"}, 5);
  UserSettings.tab = 1;
  struct Case {
    int firstColumn;
    std::string shown;
  } const cases[] = {{0, "        X"}, {4, "    X"}, {8, "X"}, {9, ""}};
  // The tab fills columns 1 to 8 and X lands in column 9. Scrolling counts expanded columns, not
  // characters: a first column of 4 leaves four blanks, 8 leaves X alone, and 9 passes the end of
  // the line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstColumn);
    slot.firstColumn = c.firstColumn;
    paint();
    EXPECT_EQ(line(1), c.shown);
  }
  // Without the option the tab is one character.
  UserSettings.tab = 0;
  slot.firstColumn = 0;
  paint();
  EXPECT_EQ(line(1), "\tX");
}

TEST_F(PaintTest, OnlyLinesMeetingTheUpdateRectangleAreDrawn)
{
  load(numbered(12), 5);
  const int y = baseline(3);
  // The rectangle is given as left, bottom, right, top, with y growing upwards. It is exactly the
  // band of row 3, so a neighbouring row counted as touched would add a second text call.
  paint(PaintRect{0, metrics.bandBottom(y), metrics.width, metrics.bandTop(y)});
  const auto texts = canvas.ofKind(CanvasCall::Text);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "R3");
  // The loop still walks the whole window.
  EXPECT_EQ(slot.bottomRecord, 11);
}

TEST_F(PaintTest, ShortFileKeepsItsDescendersAndTheRestIsBackground)
{
  load({"A", "B"}, 5);
  UserSettings.backColour = 15;
  paint();
  const int lastBottom = metrics.bandBottom(baseline(2));
  bool below = false;
  // The area under the last line must be one fill from the window's bottom edge up to that line's
  // band, over the full width. A fill that crosses the band's lower edge would wipe the descenders
  // of B, so none may straddle it.
  for (const CanvasCall& fill : canvas.ofKind(CanvasCall::Fill)) {
    if (fill.y == 0 && fill.top == lastBottom && fill.x == 0 && fill.right == metrics.width) {
      below = true;
      EXPECT_EQ(fill.colour, 15);
    }
    // Nothing paints over the second line's band.
    EXPECT_FALSE(fill.y < lastBottom && fill.top > lastBottom) << fill.y << ".." << fill.top;
  }
  EXPECT_TRUE(below);
  EXPECT_EQ(slot.bottomRecord, 2);
}

TEST_F(PaintTest, ViewWithoutRecordsDrawsNothing)
{
  load({}, 5);
  // With no records paint reports false and leaves the canvas untouched, without even a background
  // fill.
  EXPECT_FALSE(paint());
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(PaintTest, GridLinesLieLeftOfEveryTenthColumn)
{
  load(numbered(3), 5);
  UserSettings.grid = 1;
  UserSettings.gridColour = 9;
  // With a margin of 6 and columns 8 wide, column 10 begins at 6 + 9 * 8 = 78 and its line stands
  // two pixels before it, at 76. With a first column of 12 the next tenth column is 20, the eighth
  // visible one, giving 7 * 8 + 4 = 60.
  struct Case {
    int firstColumn;
    int firstX;
  } const cases[] = {{0, 9 * 8 + 4}, {1, 8 * 8 + 4}, {3, 6 * 8 + 4}, {12, 7 * 8 + 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstColumn);
    slot.firstColumn = c.firstColumn;
    paint();
    const auto lines = canvas.ofKind(CanvasCall::VerticalLine);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].x, c.firstX);
    // Ten columns of 8 pixels separate neighbouring lines, however far the view is scrolled.
    EXPECT_EQ(lines[1].x - lines[0].x, 80);
    EXPECT_EQ(lines[0].y, 0);
    EXPECT_EQ(lines[0].top, metrics.height);
    EXPECT_EQ(lines[0].colour, 9);
    EXPECT_LT(lines.back().x, metrics.width);
  }
  UserSettings.grid = 0;
  paint();
  EXPECT_TRUE(canvas.ofKind(CanvasCall::VerticalLine).empty());
}

TEST_F(PaintTest, CursorIsALineInInsertModeAndABoxOtherwise)
{
  load(numbered(20), 5);
  // Mark columns count from 1, so column 5 is drawn at 6 + 4 * 8 unscrolled and at 6 + 2 * 8 when
  // two columns are scrolled out. A width of 0 stands for the line of insert mode, 8 for a box one
  // column wide.
  struct Case {
    int top, record, column, firstColumn;
    bool insert;
    bool shown;
    int x, row, width;
  } const cases[] = {
      {1, 2, 0, 0, false, true, 3, 2, 8},        // column 0: half the margin
      {1, 2, 0, 0, true, true, 3, 2, 0},
      {1, 3, 5, 0, false, true, 6 + 4 * 8, 3, 8},
      {1, 3, 5, 2, true, true, 6 + 2 * 8, 3, 0},
      {1, 3, 2, 4, false, true, 6, 3, 8},        // scrolled past the cursor: at the first column
      {5, 3, 1, 0, false, false, 0, 0, 0},       // above the window
      {1, 12, 1, 0, false, false, 0, 0, 0},      // below it
  };
  for (const Case& c : cases) {
    // The trace joins record and column, so record 3 at column 5 reads 305. The first two cases
    // both read 200 and differ only in insert mode.
    SCOPED_TRACE(c.record * 100 + c.column);
    slot.topRecord = c.top;
    slot.markRecord = c.record;
    slot.markColumn = c.column;
    slot.firstColumn = c.firstColumn;
    slot.flags2 = c.insert ? InsertMode : 0;
    paint();
    const auto carets = canvas.ofKind(CanvasCall::Caret);
    ASSERT_EQ(carets.size(), c.shown ? 1u : 0u);
    if (!c.shown)
      continue;
    EXPECT_EQ(carets[0].x, c.x);
    EXPECT_EQ(carets[0].y, baseline(c.row));
    // For a caret call the recorder keeps the width in right and the height in top, not edges as
    // for a fill.
    EXPECT_EQ(carets[0].right, c.width);
    EXPECT_EQ(carets[0].top, 14);
  }
}

TEST_F(PaintTest, CursorFollowsItsRecordPastAMarker)
{
  load(numbered(20), 5);
  slot.set(RecordsHidden, true);
  slot.hiddenFrom = 1;
  slot.hiddenTo = 4;
  slot.markRecord = 8;
  slot.markColumn = 1;
  paint();
  EXPECT_EQ(line(5), "R8");  // R1, the marker of R2 to R5, R6, R7
  ASSERT_TRUE(caret.shown);
  EXPECT_EQ(caret.y, baseline(5));
}

} // namespace

namespace {

// Lookup by record number has to step through blocks of uneven size, both when the paint starts
// and when it jumps over a hidden range.
TEST_F(PaintTest, RecordsAreFoundAcrossIndexBlocks)
{
  // Three blocks of two, one and three records, as editing leaves an index behind.
  load({}, 5);
  RecordBlock::freeChain(slot.firstBlock);
  // The freed chain must not stay reachable from the slot while the new one is built.
  slot.firstBlock = nullptr;
  static const char* const texts[] = {"one", "two", "three", "four", "five", "six"};
  const int sizes[] = {2, 1, 3};
  // The link is the pointer to fill next: first the slot's own head, then the next field of the
  // block just added, which keeps the blocks in record order without a special case for the first.
  RecordBlock** link = &slot.firstBlock;
  int next = 0;
  for (int size : sizes) {
    RecordBlock* block = RecordBlock::allocate(size);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < size; ++i, ++next)
      block->entries()[i] = SourceRecord(texts[next], static_cast<int32_t>(std::strlen(texts[next])), 0, EndLf);
    block->count = size;
    *link = block;
    link = &block->next;
  }
  // The chain was built by hand, so the total must be set to match it: 2 + 1 + 3.
  slot.recordCount = 6;
  // These tops start at the first entry of block one, at its last entry, and at the only entry of
  // block two.
  for (int top : {1, 2, 3}) {
    slot.topRecord = top;
    paint();
    for (int row = 1; row <= 6 - top + 1; ++row)
      EXPECT_EQ(line(row), texts[top - 1 + row - 1]) << "top " << top << " row " << row;
  }
  slot.set(RecordsHidden, true);
  // Records 2 to 4 are hidden: the end of block one, all of block two and the start of block
  // three. The paint must resume at the second entry of block three, so "five" follows "one" and
  // the marker on row 3.
  slot.hiddenFrom = 1;
  slot.hiddenTo = 3;
  slot.topRecord = 1;
  paint();
  EXPECT_EQ(line(3), "five");
}

} // namespace
