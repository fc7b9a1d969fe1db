// The keyboard of a view: the virtual keys, the character table, bookmarks and the two
// "not supported" boxes.

#include "input_view_fixture.h"
#include "view/view_keys.h"

namespace {

using KeysTest = InputViewTest;

const ViewRect CursorStrip{0, 0, 806, 1};

TEST_F(KeysTest, JumpsMoveTheTopRecordWithinTheLimits)
{
  struct Case {
    ViewKey key;
    int top;
    int expected;
  } const cases[] = {
      {ViewKey::PageDown, 1, 10}, {ViewKey::PageUp, 12, 3}, {ViewKey::F7, 12, 7}, {ViewKey::F7, 3, 1},
      {ViewKey::F8, 12, 17},      {ViewKey::F8, 97, 99},    {ViewKey::Home, 40, 1}, {ViewKey::End, 3, 100},
  };
  ViewSlot& slot = openNumbered(100);
  for (const Case& c : cases) {
    slot.topRecord = c.top;
    host.clear();
    virtualKey(slot, c.key, {}, host);
    EXPECT_EQ(slot.topRecord, c.expected) << static_cast<int>(c.key) << " from " << c.top;
    EXPECT_EQ(host.wholeInvalidations, 1);
  }
}

TEST_F(KeysTest, TabStopsAndBackTabMoveOnlyTheCursor)
{
  ViewSlot& slot = openNumbered(20);
  slot.markRecord = slot.markEndRecord = 2;
  const int stops[][2] = {{1, 8}, {7, 8}, {8, 16}, {15, 16}, {0, 8}};
  for (const auto& stop : stops) {
    slot.markColumn = stop[0];
    host.clear();
    virtualKey(slot, ViewKey::Tab, {}, host);
    EXPECT_EQ(slot.markColumn, stop[1]) << "from " << stop[0];
    ASSERT_EQ(host.invalidated.size(), 1u);
    EXPECT_EQ(host.invalidated[0], CursorStrip);
    EXPECT_TRUE(host.scrolls.empty());
  }
  slot.firstColumn = 12;
  virtualKey(slot, ViewKey::BackTab, {}, host);
  EXPECT_EQ(slot.markColumn, 13);
}

TEST_F(KeysTest, ArrowsMoveTheCursorAndScrollAtTheWindowEdges)
{
  ViewSlot& slot = openNumbered(100);
  slot.topRecord = 20;
  slot.markRecord = slot.markEndRecord = 25;
  slot.markColumn = slot.markEndColumn = 4;
  virtualKey(slot, ViewKey::Down, {}, host);
  EXPECT_EQ(slot.markRecord, 26);
  EXPECT_EQ(slot.markEndRecord, 26);
  EXPECT_EQ(host.invalidated.back(), CursorStrip);

  // Off the bottom row (10 rows from record 20): one line down.
  slot.markRecord = 29;
  host.clear();
  virtualKey(slot, ViewKey::Down, {}, host);
  EXPECT_EQ(slot.topRecord, 21);
  EXPECT_EQ(host.scrolls.size(), 1u);

  // Above the top: one line up.
  slot.markRecord = 21;
  host.clear();
  virtualKey(slot, ViewKey::Up, {}, host);
  EXPECT_EQ(slot.markRecord, 20);
  EXPECT_EQ(slot.topRecord, 20);
  EXPECT_EQ(host.scrolls.size(), 1u);

  virtualKey(slot, ViewKey::Left, {}, host);
  EXPECT_EQ(slot.markColumn, 3);
  EXPECT_EQ(slot.markEndColumn, 3);

  // At the first column shown with nothing scrolled out: the cursor stays on column 1.
  slot.markColumn = 1;
  host.clear();
  virtualKey(slot, ViewKey::Left, {}, host);
  EXPECT_EQ(slot.markColumn, 1);
  EXPECT_EQ(slot.firstColumn, 0);
  EXPECT_TRUE(host.scrolls.empty());

  // Leaving the right edge scrolls one column: (101 - 0) x 8 is past 806.
  slot.markColumn = 100;
  host.clear();
  virtualKey(slot, ViewKey::Right, {}, host);
  EXPECT_EQ(slot.markColumn, 101);
  EXPECT_EQ(slot.firstColumn, 1);
  ASSERT_EQ(host.scrolls.size(), 1u);
  EXPECT_EQ(host.scrolls[0].dx, -8);
  EXPECT_EQ(host.hbarPosition, 1);
}

TEST_F(KeysTest, ShiftArrowsMarkTheAreaAndRepaintOnlyTheLinesBetween)
{
  ViewSlot& slot = open({"ALPHA", "BETA", "GAMMA", "DELTA"});
  slot.markRecord = slot.markEndRecord = 2;
  slot.markColumn = slot.markEndColumn = 3;
  virtualKey(slot, ViewKey::Down, {.shift = true}, host);
  EXPECT_EQ(slot.markRecord, 2);
  EXPECT_EQ(slot.markEndRecord, 3);
  EXPECT_TRUE(slot.has(AreaMarked));
  // Baselines 112 (row 2) and 98 (row 3): from 98 - 3 to 112 + 14.
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], (ViewRect{6, 95, 806, 126}));

  slot.markEndRecord = 4;
  virtualKey(slot, ViewKey::Down, {.shift = true}, host);
  EXPECT_EQ(slot.markEndRecord, 4);  // the last record
  slot.markEndRecord = 1;
  virtualKey(slot, ViewKey::Up, {.shift = true}, host);
  EXPECT_EQ(slot.markEndRecord, 1);

  // The end stops at the record's last column: 'BETA' has 4.
  slot.markEndRecord = 2;
  slot.markEndColumn = 3;
  virtualKey(slot, ViewKey::Right, {.shift = true}, host);
  virtualKey(slot, ViewKey::Right, {.shift = true}, host);
  EXPECT_EQ(slot.markEndColumn, 4);
  host.clear();
  virtualKey(slot, ViewKey::Left, {.shift = true}, host);
  EXPECT_EQ(slot.markEndColumn, 3);
  ASSERT_EQ(host.invalidated.size(), 1u);
  EXPECT_EQ(host.invalidated[0], (ViewRect{6, 109, 806, 123}));
  slot.markEndColumn = 1;
  virtualKey(slot, ViewKey::Left, {.shift = true}, host);
  EXPECT_EQ(slot.markEndColumn, 1);
  EXPECT_EQ(slot.markColumn, 3);  // the cursor never moved
}

TEST_F(KeysTest, ShiftArrowsRepaintTheEndsLinesAtTheWindowEdges)
{
  // The window is 10 lines of 14: record 10's line (baseline 0) is cut by the bottom edge; at a
  // height of 146 a sliver of an eleventh line (baseline -8) shows too. Expected bands run from
  // the lower end's baseline - 3 to the upper one's + 14; nothing when no end's line shows.
  struct Case {
    int height;
    int top;
    int column;  // the cursor's, which Shift+Up and Shift+Down keep
    int end;
    ViewKey key;
    std::optional<ViewRect> band;
  } const cases[] = {
      {140, 1, 3, 9, ViewKey::Down, ViewRect{6, -3, 806, 28}},      // onto the cut line
      {140, 1, 3, 10, ViewKey::Up, ViewRect{6, -3, 806, 28}},       // off it
      {146, 1, 3, 10, ViewKey::Down, ViewRect{6, -11, 806, 20}},    // onto the sliver
      {140, 5, 3, 5, ViewKey::Up, ViewRect{6, 123, 806, 140}},      // above the window
      {140, 5, 3, 4, ViewKey::Down, ViewRect{6, 123, 806, 140}},    // back into it
      {140, 1, 3, 10, ViewKey::Down, ViewRect{6, -3, 806, 14}},     // below the window
      {140, 1, 3, 11, ViewKey::Down, std::nullopt},                 // both ends below it
      {140, 1, 200, 2, ViewKey::Down, ViewRect{6, 95, 806, 126}},   // a column right of it
      {140, 1, 3, 10, ViewKey::Right, ViewRect{6, -3, 806, 11}},
      {140, 1, 3, 10, ViewKey::Left, ViewRect{6, -3, 806, 11}},
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openNumbered(100);
    host.height = c.height;
    slot.topRecord = c.top;
    slot.markRecord = 2;
    slot.markColumn = c.column;
    slot.markEndRecord = c.end;
    slot.markEndColumn = 2;
    host.clear();
    virtualKey(slot, c.key, {.shift = true}, host);
    const std::string which = "end " + std::to_string(c.end) + " key " + std::to_string(static_cast<int>(c.key)) +
                              " height " + std::to_string(c.height);
    EXPECT_TRUE(slot.has(AreaMarked)) << which;
    EXPECT_EQ(host.wholeInvalidations, 0) << which;
    if (c.band) {
      ASSERT_EQ(host.invalidated.size(), 1u) << which;
      EXPECT_EQ(host.invalidated[0], *c.band) << which;
    } else {
      EXPECT_TRUE(host.invalidated.empty()) << which;
    }
  }
}

TEST_F(KeysTest, KeypadEnterBringsAScrolledOutCursorToTheTopRecord)
{
  ViewSlot& slot = openNumbered(100);
  slot.topRecord = 50;
  slot.bottomRecord = 59;
  slot.markRecord = slot.markEndRecord = 3;
  slot.markColumn = slot.markEndColumn = 7;
  virtualKey(slot, ViewKey::PadEnter, {}, host);
  EXPECT_EQ(slot.markRecord, 50);
  EXPECT_EQ(slot.markEndRecord, 50);
  EXPECT_EQ(slot.markColumn, 0);
  EXPECT_EQ(slot.markEndColumn, 0);
  EXPECT_EQ(host.wholeInvalidations, 1);

  // A visible cursor stays; a marked area is put in order.
  slot.set(AreaMarked, true);
  slot.markRecord = 55;
  slot.markColumn = 9;
  slot.markEndRecord = 52;
  slot.markEndColumn = 2;
  virtualKey(slot, ViewKey::PadEnter, {}, host);
  EXPECT_EQ(slot.markRecord, 52);
  EXPECT_EQ(slot.markColumn, 2);
  EXPECT_EQ(slot.markEndRecord, 55);
  EXPECT_EQ(slot.markEndColumn, 9);
}

TEST_F(KeysTest, InsertTogglesTheTypingModeOnlyWithoutModifiers)
{
  ViewSlot& slot = openNumbered(5);
  virtualKey(slot, ViewKey::Insert, {}, host);
  EXPECT_EQ(slot.flags2 & InsertMode, 0);
  EXPECT_EQ(host.invalidated.back(), CursorStrip);
  virtualKey(slot, ViewKey::Insert, {.shift = true}, host);
  virtualKey(slot, ViewKey::Insert, {.ctrl = true}, host);
  EXPECT_EQ(slot.flags2 & InsertMode, 0);
  virtualKey(slot, ViewKey::Insert, {}, host);
  EXPECT_EQ(slot.flags2 & InsertMode, InsertMode);
}

TEST_F(KeysTest, BookmarksStoreAndBringBackTheTopRecord)
{
  ViewSlot& slot = openNumbered(100);
  slot.topRecord = 42;
  characterKey(slot, '3', {.alt = true}, host);
  EXPECT_EQ(slot.bookmarks[3], 42);
  EXPECT_TRUE(host.untouched());
  slot.topRecord = 80;
  characterKey(slot, '3', {.ctrl = true}, host);
  EXPECT_EQ(slot.topRecord, 42);
  EXPECT_EQ(host.wholeInvalidations, 1);
  host.clear();
  characterKey(slot, '4', {.ctrl = true}, host);
  EXPECT_EQ(slot.topRecord, 42);
  EXPECT_TRUE(host.untouched());
  // Ctrl wins over Alt: a jump, not a store.
  slot.topRecord = 7;
  characterKey(slot, '3', {.ctrl = true, .alt = true}, host);
  EXPECT_EQ(slot.topRecord, 42);
  EXPECT_EQ(slot.bookmarks[3], 42);
  // A mark past the end of a file that lost records brings the last record.
  slot.bookmarks[5] = 500;
  characterKey(slot, '5', {.ctrl = true}, host);
  EXPECT_EQ(slot.topRecord, 100);
}

TEST_F(KeysTest, StructureAndCommentKeysAreRefusedForProfileLanguages)
{
  struct Case {
    int language;
    uint8_t key;
    const char* message;
  } const cases[] = {
      {7, 's', "Structure not supported for this language.|Tavix"},
      {7, 'c', "Comment suppression not supported for this language.|Tavix"},
      {0, 'c', "Comment suppression not supported for this language.|Tavix"},
      {1, 's', nullptr},
      {6, 'c', nullptr},
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openNumbered(3, c.language);
    host.messages.clear();
    characterKey(slot, c.key, {.ctrl = true}, host);
    if (c.message != nullptr) {
      ASSERT_EQ(host.messages.size(), 1u);
      EXPECT_EQ(host.messages[0], c.message);
    } else {
      EXPECT_TRUE(host.messages.empty());
    }
  }
}

TEST_F(KeysTest, CompileAsksAboutAModifiedViewWithItsFileName)
{
  ViewSlot& slot = openNumbered(3);
  // The prompt names the file whole and as its bytes are, whatever the title shows.
  const std::string name = std::string(40, 'N') + "\xE9.c";
  ASSERT_TRUE(slot.setFileName(name));
  host.title = "Child";
  characterKey(slot, 'C', {.shift = true, .ctrl = true}, host);
  EXPECT_TRUE(host.prompts.empty());
  EXPECT_EQ(host.compileDialogs, 1);
  slot.set(Modified, true);
  host.promptAnswer = PromptCancel;
  characterKey(slot, 'C', {.shift = true, .ctrl = true}, host);
  ASSERT_EQ(host.prompts.size(), 1u);
  EXPECT_EQ(host.prompts[0], name);
  EXPECT_TRUE(slot.has(Modified));
  EXPECT_EQ(host.compileDialogs, 1);
}

} // namespace
