// Hiding the highlighted records, the comment toggle, pair collapse from a double click and the
// F12 reset, as the keys and the mouse start them.

#include "input_view_fixture.h"
#include "view/display_line.h"
#include "view/hiding.h"
#include "view/view_keys.h"
#include "view/view_mouse.h"

namespace {

using HidingTest = InputViewTest;

const KeyModifiers Ctrl{false, true, false};

// The record numbers on the first `rows` rows of the window, 0 for a marker.
std::vector<int> rowsOf(const ViewSlot& slot, int rows)
{
  std::vector<int> shown;
  DisplayRowWalker walker(slot);
  DisplayRow row;
  while (static_cast<int>(shown.size()) < rows && walker.next(row))
    shown.push_back(row.kind == DisplayRowKind::Record ? row.recordIndex + 1 : 0);
  return shown;
}

TEST_F(HidingTest, CtrlHHidesUpToTheRecordBeforeTheSelectEndAndBringsThemBack)
{
  struct Case {
    const char* what;
    int markRecord;
    int markEndRecord;
    bool hidden;
    std::vector<int> rows;  // from record 5
  } const cases[] = {
      {"10 to 15", 10, 15, true, {5, 6, 7, 8, 9, 0, 15, 16, 17, 18}},
      {"one record", 10, 10, false, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"no cursor", -1, 15, false, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      // Extended upwards: the range is empty, yet the state is on and the cursor gone.
      {"upwards", 15, 10, true, {5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSlot& slot = openNumbered(40);
    slot.topRecord = 5;
    slot.markRecord = c.markRecord;
    slot.markEndRecord = c.markEndRecord;
    slot.set(AreaMarked, true);
    host.clear();
    characterKey(slot, 'h', Ctrl, host);
    EXPECT_EQ(host.wholeInvalidations, 1);
    EXPECT_EQ(slot.has(RecordsHidden), c.hidden);
    EXPECT_EQ(rowsOf(slot, 10), c.rows);
    if (c.hidden) {
      EXPECT_EQ(slot.markRecord, -1);
      EXPECT_FALSE(slot.has(AreaMarked));
    }
  }

  // The range of the first case, and Ctrl+h again re-instates it.
  ViewSlot& slot = openNumbered(40);
  slot.markRecord = 10;
  slot.markEndRecord = 15;
  characterKey(slot, 'h', Ctrl, host);
  EXPECT_EQ(slot.hiddenFrom, 9);
  EXPECT_EQ(slot.hiddenTo, 13);
  EXPECT_EQ(windowRowOfRecord(slot, 15, 20), 11);  // rows 1-9, the marker, then record 15
  EXPECT_EQ(displayLine(slot, 15), 11);
  host.clear();
  characterKey(slot, 'h', Ctrl, host);
  EXPECT_FALSE(slot.has(RecordsHidden));
  EXPECT_EQ(host.wholeInvalidations, 1);
  EXPECT_EQ(displayLine(slot, 15), 15);
}

TEST_F(HidingTest, CommentToggleWorksInTheBuiltInLanguagesAndIsRefusedElsewhere)
{
  for (int language = 0; language <= 8; ++language) {
    SCOPED_TRACE(language);
    ViewSlot& slot = open({"/* one */", "x = 1;"}, language);
    host.messages.clear();
    host.clear();
    // The tool bar reaches the toggle directly; the key goes through the view's key table.
    toggleCommentSuppression(slot, host);
    const bool builtIn = language >= 1 && language <= 6;
    EXPECT_EQ(slot.has(CommentsSuppressed), builtIn);
    if (builtIn) {
      EXPECT_EQ(host.wholeInvalidations, 1);
      EXPECT_TRUE(host.messages.empty());
      characterKey(slot, 'c', Ctrl, host);
      EXPECT_FALSE(slot.has(CommentsSuppressed));
    } else {
      EXPECT_TRUE(host.untouched());
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0], "Comment suppression not supported for this language.|Tavix");
    }
  }
}

TEST_F(HidingTest, DoubleClickOnALoneBraceCollapsesItsPairAndOnTheMarkerRestoresIt)
{
  ViewSlot& slot = open({"int f(void)", "{", "  if (x) {", "    y = 1;", "  }", "}", "int g;"}, 5);
  button1Down(slot, xOfColumn(1), yOfRow(2), false, host);
  button1Up(slot, xOfColumn(1), yOfRow(2), host);
  doubleClick(slot, host);
  ASSERT_TRUE(slot.has(PairCollapsed));
  EXPECT_EQ(slot.collapsedFrom, 1);
  EXPECT_EQ(slot.collapsedTo, 5);
  EXPECT_EQ(rowsOf(slot, 10), (std::vector<int>{1, 0, 7}));

  // The marker stands on the opener's record: a double click there expands the block again.
  host.clear();
  button1Down(slot, xOfColumn(3), yOfRow(2), false, host);
  button1Up(slot, xOfColumn(3), yOfRow(2), host);
  EXPECT_EQ(slot.labelRecord, 1);
  doubleClick(slot, host);
  EXPECT_FALSE(slot.has(PairCollapsed));
  EXPECT_GE(host.wholeInvalidations, 1);
  EXPECT_EQ(rowsOf(slot, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(HidingTest, F12UndoesHidingCollapseAndSuppressionAndPutsTheCursorAtTheTop)
{
  ViewSlot& slot = open({"BEGIN", "  X := 1;", "END;", "{ note }", "{ more }", "Y := 2;", "Z := 3;", "W := 4;"}, 3);
  slot.topRecord = 2;
  slot.markRecord = 6;
  slot.markEndRecord = 8;
  characterKey(slot, 'h', Ctrl, host);  // hides records 6 and 7
  slot.topRecord = 1;
  slot.labelColumn = 1;
  IsolatedLabel = IsolatedLabelRecord{{'B', 'E', 'G', 'I', 'N'}, 5};
  slot.labelRecord = 0;
  doubleClick(slot, host);  // records 1 to 3
  characterKey(slot, 'c', Ctrl, host);
  slot.firstColumn = 4;
  ASSERT_TRUE(slot.has(RecordsHidden) && slot.has(PairCollapsed) && slot.has(CommentsSuppressed));
  ASSERT_EQ(rowsOf(slot, 10), (std::vector<int>{0, 0, 0, 8}));
  // Scrolled on, so that the cursor goes to the top record, not to the first.
  slot.topRecord = 4;
  host.captured = true;
  host.clear();
  virtualKey(slot, ViewKey::F12, {}, host);
  EXPECT_EQ(rowsOf(slot, 10), (std::vector<int>{4, 5, 6, 7, 8}));
  EXPECT_EQ(slot.markRecord, 4);
  EXPECT_EQ(slot.markEndRecord, 4);
  EXPECT_EQ(slot.markColumn, 0);
  EXPECT_EQ(slot.markEndColumn, 0);
  EXPECT_EQ(slot.firstColumn, 0);
  EXPECT_FALSE(host.captured);
  EXPECT_EQ(host.wholeInvalidations, 1);
}

} // namespace
