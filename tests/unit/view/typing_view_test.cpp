// Typing, Space and Enter in a view: what the record becomes, where the cursor goes, and what is
// repainted.

#include "edit_view_fixture.h"
#include "view/editing.h"
#include "view/view_keys.h"

namespace {

using TypingTest = EditViewTest;
using Lines = std::vector<std::string>;

// Row 1's cursor band from the margin: baseline 126, descender 3, line height 14.
const ViewRect TopBandFromMargin{6, 123, 806, 140};

TEST_F(TypingTest, TypedCharacterInsertsOrOverwritesAtTheCursor)
{
  const std::string full(256, 'a');
  struct Case {
    std::string record;
    int column;
    bool insert;
    std::string expected;
    int cursor;  // markColumn after the key
  } const cases[] = {
      {"abc", 2, true, "axbc", 3},
      {"abc", 2, false, "axc", 3},
      {"abc", 6, true, "abc  x", 7},
      {"abc", 6, false, "abc  x", 7},
      {"abc", 1, false, "xbc", 2},
      {"abc", 0, true, "xabc", 2},  // column 0: before the first character
      {"", 1, true, "x", 2},
      {full, 1, true, full, 1},  // no room in insert mode
      {full, 1, false, "x" + full.substr(1), 2},
      {full, 256, false, full.substr(0, 255) + "x", 257},
      {"abc", 257, true, "abc", 257},  // past the work area: ignored
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openAt({c.record, "next"}, 1, c.column);
    slot.flags2 = c.insert ? InsertMode : 0;
    host.clear();
    characterKey(slot, 'x', {}, host);
    const bool changed = c.expected != c.record;
    EXPECT_EQ(records(slot), (Lines{c.expected, "next"})) << c.record.size() << " at " << c.column;
    EXPECT_EQ(slot.markColumn, c.cursor) << c.record.size() << " at " << c.column;
    EXPECT_EQ(slot.has(Modified), changed);
    if (changed)
      EXPECT_EQ(host.invalidated, std::vector<ViewRect>{TopBandFromMargin});
    else
      EXPECT_TRUE(host.untouched());
    EXPECT_EQ(host.wholeInvalidations, 0);
  }
}

TEST_F(TypingTest, SpaceTypesABlankAndKeysNeedTheCursorOnScreen)
{
  ViewSlot& slot = openAt({"ab", "cd"}, 1, 2);
  virtualKey(slot, ViewKey::Space, {}, host);
  EXPECT_EQ(records(slot), (Lines{"a b", "cd"}));
  slot.markRecord = slot.markEndRecord = 2;
  slot.topRecord = 1;
  slot.bottomRecord = 1;  // record 2 is below the window
  host.clear();
  characterKey(slot, 'x', {}, host);
  virtualKey(slot, ViewKey::Enter, {}, host);
  EXPECT_EQ(records(slot), (Lines{"a b", "cd"}));
  EXPECT_TRUE(host.untouched());
}

TEST_F(TypingTest, TypingOverAMarkedAreaReplacesIt)
{
  ViewSlot& slot = openAt({"abcd"}, 1, 3);
  slot.markEndColumn = 2;  // marked from column 3 back to column 2: 'bc'
  slot.set(AreaMarked, true);
  characterKey(slot, 'x', {}, host);
  EXPECT_EQ(records(slot), (Lines{"axd"}));
  EXPECT_FALSE(slot.has(AreaMarked));
  EXPECT_EQ(slot.markColumn, 3);
  EXPECT_EQ(host.wholeInvalidations, 1);
}

TEST_F(TypingTest, EnterSplitsTheRecordAtTheCursor)
{
  struct Case {
    Lines lines;
    int column;
    Lines expected;
  } const cases[] = {
      {{"abcdef"}, 3, {"ab", "cdef"}},
      {{"abc"}, 6, {"abc  ", ""}},
      {{"abc"}, 1, {"", "abc"}},
      {{std::string(254, 'a')}, 3, {std::string(254, 'a')}},  // too long to split
      {{std::string(253, 'a')}, 3, {"aa", std::string(251, 'a')}},
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openAt(c.lines, 1, c.column);
    slot.flags2 = 0;  // overwrite mode: Enter inserts all the same
    host.clear();
    virtualKey(slot, ViewKey::Enter, {}, host);
    EXPECT_EQ(records(slot), c.expected) << c.lines[0].size() << " at " << c.column;
    const bool split = c.expected.size() == 2;
    EXPECT_EQ(slot.recordCount, static_cast<int>(c.expected.size()));
    EXPECT_EQ(slot.markRecord, split ? 2 : 1);
    EXPECT_EQ(slot.markColumn, split ? 1 : c.column);
    if (split) {
      EXPECT_EQ(host.invalidated, (std::vector<ViewRect>{{0, 0, 806, 140}}));
    }
  }
}

TEST_F(TypingTest, EnterRepaintsFromTheCursorRowDown)
{
  ViewSlot& slot = openAt({"a", "b", "c", "d"}, 3, 1);
  slot.topRecord = 2;
  virtualKey(slot, ViewKey::Enter, {}, host);
  EXPECT_EQ(records(slot), (Lines{"a", "b", "", "c", "d"}));
  // Row 2 of the window: its top is a line below the window's top.
  EXPECT_EQ(host.invalidated, (std::vector<ViewRect>{{0, 0, 806, 126}}));
}

TEST_F(TypingTest, ACarriageReturnTypedSplitsTheRecord)
{
  ViewSlot& slot = openAt({"abcd"}, 1, 3);
  characterKey(slot, '\r', {}, host);
  EXPECT_EQ(records(slot), (Lines{"ab", "cd"}));
  EXPECT_EQ(host.invalidated, (std::vector<ViewRect>{{0, 0, 806, 140}}));
  ViewSlot& overwrite = openAt({"abcd"}, 1, 3);
  overwrite.flags2 = 0;
  characterKey(overwrite, '\r', {}, host);
  EXPECT_EQ(records(overwrite), (Lines{"ab", "d"}));
}

TEST_F(TypingTest, ExpandedTabsAreEditedAndNothingPastColumn256IsLost)
{
  UserSettings.tab = 1;
  ViewSlot& slot = openAt({"a\tb"}, 1, 9);
  characterKey(slot, 'x', {}, host);
  EXPECT_EQ(records(slot), (Lines{"a       xb"}));
  // 40 tabs reach column 320: overwriting keeps every blank and the final character.
  const std::string tabs = std::string(40, '\t') + "z";
  ViewSlot& wide = openAt({tabs, "next"}, 1, 1);
  wide.flags2 = 0;
  characterKey(wide, 'x', {}, host);
  const std::string expanded = "x" + std::string(319, ' ') + "z";
  EXPECT_EQ(records(wide), (Lines{expanded.substr(0, 256), expanded.substr(256), "next"}));
}

} // namespace
