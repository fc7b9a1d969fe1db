// Editing a view that folds records into marker lines: the hidden range and the collapsed pair
// keep standing for the same records while records come and go around them, an edit that would
// reach behind a marker shows those records instead, and the editing keys on a marker line
// change nothing.

#include <algorithm>
#include <cstring>
#include <functional>

#include "document/edit_line.h"
#include "edit_view_fixture.h"
#include "view/backout_store.h"
#include "view/display_line.h"
#include "view/hiding.h"
#include "view/view_keys.h"
#include "view/view_mouse.h"

namespace {

const KeyModifiers Ctrl{false, true, false};
const KeyModifiers Shift{true, false, false};

// The cursor, as a click puts it, or a marked area, as a drag marks it.
void cursorAt(ViewSlot& slot, int record, int column)
{
  slot.markRecord = slot.markEndRecord = record;
  slot.markColumn = slot.markEndColumn = column;
  slot.set(AreaMarked, false);
}

void areaFrom(ViewSlot& slot, int record, int column, int endRecord, int endColumn)
{
  slot.markRecord = record;
  slot.markColumn = column;
  slot.markEndRecord = endRecord;
  slot.markEndColumn = endColumn;
  slot.set(AreaMarked, true);
}

enum class Fold { Hidden, Collapsed };

class FoldedEditTest : public EditViewTest {
protected:
  // R1 ... R20, records 8 to 11 behind one marker: hidden as Ctrl+h hides them, or collapsed as
  // a double click on the '{' of record 8 collapses its block down to the '}' of record 11.
  ViewSlot& openFolded(Fold fold)
  {
    std::vector<std::string> lines;
    for (int i = 1; i <= 20; ++i)
      lines.push_back("R" + std::to_string(i));
    if (fold == Fold::Collapsed) {
      lines[7] = "x {";
      lines[10] = "}";
    }
    ViewSlot& slot = openAt(lines, 8, 1);
    // A window tall enough for every row: each record is on screen.
    host.height = 30 * 14;
    slot.bottomRecord = slot.recordCount;
    if (fold == Fold::Hidden) {
      slot.markEndRecord = 12;
      slot.set(AreaMarked, true);
      characterKey(slot, 'h', Ctrl, host);
    } else {
      slot.language = 5;
      slot.labelRecord = 7;
      slot.labelColumn = 3;
      collapsePair(slot, host);
    }
    EXPECT_EQ(behind(slot), (std::vector<std::string>{lines[7], "R9", "R10", lines[10]}));
    host.clear();
    return slot;
  }

  // The texts of the records the view's marker stands for.
  static std::vector<std::string> behind(const ViewSlot& slot)
  {
    if (!slot.has(RecordsHidden) && !slot.has(PairCollapsed))
      return {};
    const std::vector<std::string> all = records(slot);
    const int32_t from = slot.has(RecordsHidden) ? slot.hiddenFrom : slot.collapsedFrom;
    const int32_t to = slot.has(RecordsHidden) ? slot.hiddenTo : slot.collapsedTo;
    std::vector<std::string> out;
    for (int32_t i = from; i <= to && i < static_cast<int32_t>(all.size()); ++i)
      out.push_back(all[static_cast<size_t>(i)]);
    return out;
  }

  // The rows of the window, a marker as "##".
  static std::vector<std::string> rows(const ViewSlot& slot)
  {
    std::vector<std::string> out;
    DisplayRowWalker walker(slot);
    DisplayRow row;
    while (walker.next(row))
      out.push_back(row.kind == DisplayRowKind::Record
                        ? std::string(row.full.text, static_cast<size_t>(row.full.length))
                        : std::string("##"));
    return out;
  }

};

using Edit = std::function<void(ViewSlot&, FakeViewHost&)>;

TEST_F(FoldedEditTest, TheMarkerStandsForTheSameRecordsWhateverIsEditedAboveOrBelowIt)
{
  struct Case {
    const char* what;
    Edit edit;
    const char* next = "R12";  // the row that follows the marker afterwards
    // What stands between the opening and the closing record behind the marker afterwards.
    std::vector<std::string> inside = {"R9", "R10"};
  } const cases[] = {
      {"Enter above", [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 3, 1); virtualKey(s, ViewKey::Enter, {}, h); }},
      {"Enter on the record before",
       [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 7, 2); virtualKey(s, ViewKey::Enter, {}, h); }},
      {"a typed carriage return above",
       [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 5, 2); characterKey(s, '\r', {}, h); }},
      {"a join above", [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 3, 3); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"whole records deleted above",
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 2, 0, 5, 0); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"an area across records above",
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 2, 2, 6, 1); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"two lines pasted above",
       [](ViewSlot& s, FakeViewHost& h) {
         cursorAt(s, 5, 1);
         h.clipboard = "X\r\nY\r\n";
         virtualKey(s, ViewKey::Insert, Shift, h);
       }},
      {"two backouts above",
       [](ViewSlot& s, FakeViewHost& h) {
         areaFrom(s, 2, 0, 4, 0);
         virtualKey(s, ViewKey::Delete, {}, h);
         characterKey(s, 'b', Ctrl, h);
         characterKey(s, 'b', Ctrl, h);
       }},
      {"Edit Line above", [](ViewSlot& s, FakeViewHost&) { modifyEditedRecord(s, 4, 3, "a\r\nb\r\nc", 7); }},
      {"Enter on the record after",
       [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 12, 2); virtualKey(s, ViewKey::Enter, {}, h); }, "R"},
      {"records deleted below",
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 13, 0, 16, 0); virtualKey(s, ViewKey::Delete, {}, h); }},
      // Replace or another view can change a record behind this view's marker: what replaced it
      // stays behind the marker.
      {"a record inside made two", [](ViewSlot& s, FakeViewHost&) { modifyEditedRecord(s, 9, 2, "n1\r\nn2", 6); },
       "R12", {"n1", "n2", "R10"}},
  };
  for (const Fold fold : {Fold::Hidden, Fold::Collapsed}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (fold == Fold::Hidden ? ", hidden" : ", collapsed"));
      ViewSlot& slot = openFolded(fold);
      std::vector<std::string> expected = behind(slot);
      expected.erase(expected.begin() + 1, expected.end() - 1);
      expected.insert(expected.begin() + 1, c.inside.begin(), c.inside.end());
      c.edit(slot, host);
      EXPECT_TRUE(slot.has(Modified));
      EXPECT_TRUE(slot.has(fold == Fold::Hidden ? RecordsHidden : PairCollapsed));
      EXPECT_EQ(behind(slot), expected);
      const std::vector<std::string> shown = rows(slot);
      const auto marker = std::find(shown.begin(), shown.end(), "##");
      ASSERT_LT(marker + 1, shown.end());
      EXPECT_EQ(*(marker + 1), c.next);
    }
  }
}

TEST_F(FoldedEditTest, AnEditInAnotherViewOfTheDocumentMovesThisViewsRangeOrEndsIt)
{
  ViewSlot& slot = openFolded(Fold::Hidden);
  ViewSlot& other = ViewSlots[1];
  std::memcpy(static_cast<void*>(&other), static_cast<const void*>(&slot), sizeof slot);
  int otherClient = 0;
  other.client = &otherClient;
  other.flags &= ~RecordsHidden;
  cursorAt(other, 2, 1);
  virtualKey(other, ViewKey::Enter, {}, host);
  EXPECT_EQ(behind(slot), (std::vector<std::string>{"R8", "R9", "R10", "R11"}));

  // The other view deletes every record this one hides: no marker is left standing for others.
  areaFrom(other, 8, 0, 14, 0);
  virtualKey(other, ViewKey::Delete, {}, host);
  EXPECT_FALSE(slot.has(RecordsHidden));
  const std::vector<std::string> shown = rows(slot);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "##"), 0);
  // The other view's edits took their pool blocks in its own slot: they go with it.
  EditPoolBlock::freeChain(other.editPool);
  std::memset(static_cast<void*>(&other), 0, sizeof other);
}

TEST_F(FoldedEditTest, AnEditReachingBehindTheMarkerShowsTheRecordsAndChangesNothingUntilPressedAgain)
{
  struct Case {
    const char* what;
    Fold fold;
    Edit edit;
  } const cases[] = {
      {"Delete of an area across the marker", Fold::Hidden,
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 6, 2, 13, 2); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"Delete of an area across the pair", Fold::Collapsed,
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 6, 2, 13, 2); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"cut of an area into the marker", Fold::Hidden,
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 12, 1, 6, 1); virtualKey(s, ViewKey::Delete, Shift, h); }},
      {"typing over an area across the marker", Fold::Hidden,
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 7, 1, 12, 1); characterKey(s, 'x', {}, h); }},
      {"Enter over an area across the pair", Fold::Collapsed,
       [](ViewSlot& s, FakeViewHost& h) { areaFrom(s, 7, 1, 12, 1); virtualKey(s, ViewKey::Enter, {}, h); }},
      {"paste over an area across the marker", Fold::Hidden,
       [](ViewSlot& s, FakeViewHost& h) {
         areaFrom(s, 7, 1, 12, 1);
         h.clipboard = "X";
         virtualKey(s, ViewKey::Insert, Shift, h);
       }},
      {"Delete past the end of the record before the marker", Fold::Hidden,
       [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 7, 3); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"Delete past the end of the record before the pair", Fold::Collapsed,
       [](ViewSlot& s, FakeViewHost& h) { cursorAt(s, 7, 3); virtualKey(s, ViewKey::Delete, {}, h); }},
      {"a backout into the hidden records", Fold::Hidden,
       [](ViewSlot& s, FakeViewHost& h) {
         const std::string_view old("old");
         BackoutStore.fill(8, &old, 1);
         characterKey(s, 'b', Ctrl, h);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSlot& slot = openFolded(c.fold);
    host.clipboardWrites = 0;
    const std::vector<std::string> before = records(slot);
    c.edit(slot, host);
    EXPECT_EQ(records(slot), before);
    EXPECT_FALSE(slot.has(Modified));
    EXPECT_FALSE(slot.has(RecordsHidden));
    EXPECT_FALSE(slot.has(PairCollapsed));
    EXPECT_EQ(host.wholeInvalidations, 1);
    EXPECT_EQ(host.clipboardWrites, 0);
    // The same key again acts on what is now shown.
    c.edit(slot, host);
    EXPECT_NE(records(slot), before);
  }
}

TEST_F(FoldedEditTest, AnAreaOverSuppressedCommentRecordsShowsThemFirst)
{
  ViewSlot& slot = openAt({"int a;", "// one", "// two", "int b;", "int c;"}, 1, 1);
  slot.language = 5;
  host.height = 30 * 14;
  slot.bottomRecord = slot.recordCount;
  characterKey(slot, 'c', Ctrl, host);
  ASSERT_EQ(rows(slot), (std::vector<std::string>{"int a;", "##", "int b;", "int c;"}));
  const std::vector<std::string> before = records(slot);
  areaFrom(slot, 1, 3, 4, 3);
  virtualKey(slot, ViewKey::Delete, {}, host);
  EXPECT_EQ(records(slot), before);
  EXPECT_FALSE(slot.has(CommentsSuppressed));
  virtualKey(slot, ViewKey::Delete, {}, host);
  EXPECT_EQ(records(slot), (std::vector<std::string>{"in b;", "int c;"}));
}

TEST_F(FoldedEditTest, TheEditingKeysOnAMarkerLineChangeNothing)
{
  struct Key {
    const char* what;
    Edit press;
  } const keys[] = {
      {"a character", [](ViewSlot& s, FakeViewHost& h) { characterKey(s, 'x', {}, h); }},
      {"Space", [](ViewSlot& s, FakeViewHost& h) { virtualKey(s, ViewKey::Space, {}, h); }},
      {"Enter", [](ViewSlot& s, FakeViewHost& h) { virtualKey(s, ViewKey::Enter, {}, h); }},
      {"Delete", [](ViewSlot& s, FakeViewHost& h) { virtualKey(s, ViewKey::Delete, {}, h); }},
      {"Shift+Delete", [](ViewSlot& s, FakeViewHost& h) { virtualKey(s, ViewKey::Delete, Shift, h); }},
      {"Shift+Insert", [](ViewSlot& s, FakeViewHost& h) { virtualKey(s, ViewKey::Insert, Shift, h); }},
      {"Ctrl+e", [](ViewSlot& s, FakeViewHost& h) { characterKey(s, 'e', Ctrl, h); }},
  };
  struct Marker {
    const char* what;
    std::vector<std::string> lines;
    int row;  // the marker's window row
    std::function<void(ViewSlot&, FakeViewHost&)> fold;
  } const markers[] = {
      {"hidden", {"int a;", "int b;", "int c;", "int d;"}, 2,
       [](ViewSlot& s, FakeViewHost& h) {
         s.markRecord = 2;
         s.markEndRecord = 4;
         characterKey(s, 'h', Ctrl, h);
       }},
      {"collapsed", {"int a;", "if (a) {", "b();", "}", "int d;"}, 2,
       [](ViewSlot& s, FakeViewHost& h) {
         s.labelRecord = 1;
         s.labelColumn = 8;
         collapsePair(s, h);
       }},
      {"comments", {"int a;", "// b", "// c", "int d;"}, 2,
       [](ViewSlot& s, FakeViewHost& h) { characterKey(s, 'c', Ctrl, h); }},
  };
  for (const Marker& m : markers) {
    for (const Key& k : keys) {
      SCOPED_TRACE(std::string(m.what) + ", " + k.what);
      ViewSlot& slot = openAt(m.lines, 1, 1);
      slot.language = 5;
      slot.bottomRecord = slot.recordCount;
      m.fold(slot, host);
      host.clipboard = "X\r\nY";
      const std::vector<std::string> before = records(slot);
      // The click lands on the marker: the cursor stands on the first record behind it.
      button1Down(slot, xOfColumn(2), yOfRow(m.row), false, host);
      button1Up(slot, xOfColumn(2), yOfRow(m.row), host);
      ASSERT_EQ(slot.markRecord, 2);
      k.press(slot, host);
      EXPECT_EQ(records(slot), before);
      EXPECT_FALSE(slot.has(Modified));
      EXPECT_EQ(host.editLineDialogs, 0);
      // A Ctrl+click there places the cursor, and opens nothing either.
      button1Down(slot, xOfColumn(2), yOfRow(m.row), true, host);
      EXPECT_EQ(host.editLineDialogs, 0);
      // On a record of its own the dialog opens.
      button1Down(slot, xOfColumn(2), yOfRow(1), true, host);
      EXPECT_EQ(host.editLineDialogs, 1);
      host.editLineDialogs = 0;
    }
  }
}

} // namespace
