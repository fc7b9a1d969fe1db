// Delete, cut, copy, paste and backout in a view: the records they leave, the clipboard text and
// the repaints.

#include "document/replace_record.h"
#include "edit_view_fixture.h"
#include "view/clipboard_text.h"
#include "view/editing.h"
#include "view/record_edits.h"
#include "view/view_keys.h"

namespace {

using DeleteTest = EditViewTest;
using Lines = std::vector<std::string>;

// A different letter in each record shows which pieces survived an edit.
const Lines Four{"aaaa", "bbbb", "cccc", "dddd"};

// Sets an area without going through the mouse. Columns count from 1 and the end column is
// included: 2:3 to 4:2 takes "bb", all of "cccc" and "dd". Column 0 as the end takes nothing of
// that record, so 2:0 to 4:0 is exactly records 2 and 3. The start may lie after the end.
void markArea(ViewSlot& slot, int record, int column, int endRecord, int endColumn)
{
  slot.markRecord = record;
  slot.markColumn = column;
  slot.markEndRecord = endRecord;
  slot.markEndColumn = endColumn;
  slot.set(AreaMarked, true);
}

// A cursor at any column past the text joins the next record, so columns 4 and 9 of "abc" act
// alike. A join moves every row below it, hence the whole repaint; removing one character changes
// a single row.
TEST_F(DeleteTest, DeleteTakesTheCharacterAtTheCursorOrJoinsTheNextRecord)
{
  struct Case {
    Lines lines;
    int record, column;
    Lines expected;
    bool whole;  // the whole window repainted, else the cursor band
  } const cases[] = {
      {{"abc", "def"}, 1, 2, {"ac", "def"}, false},
      {{"abc", "def"}, 1, 4, {"abcdef"}, true},
      {{"abc", "def"}, 1, 9, {"abcdef"}, true},
      {{"", "def"}, 1, 1, {"def"}, true},
      {{"abc", "def"}, 2, 4, {"abc", "def"}, false},  // beyond the last record's end
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openAt(c.lines, c.record, c.column);
    host.clear();
    virtualKey(slot, ViewKey::Delete, {}, host);
    EXPECT_EQ(records(slot), c.expected) << c.lines[0] << " at " << c.column;
    EXPECT_EQ(host.wholeInvalidations, c.whole ? 1 : 0);
    if (!c.whole && c.expected != c.lines) {
      // Window y runs upwards and rows are 14 high with 3 below the baseline. Record 1 on the top
      // row has its baseline at 140 - 14 = 126, so its band runs from 123 to 140.
      const int baseline = 140 - (c.record - slot.topRecord + 1) * 14;
      EXPECT_EQ(host.invalidated, (std::vector<ViewRect>{{0, baseline - 3, 806, baseline + 14}}));
    }
  }
}

// 200 and 100 characters join to 300, more than the 256 a record holds, so the join leaves two
// records of 256 and 44 instead of dropping the rest.
TEST_F(DeleteTest, JoiningLongRecordsKeepsEveryCharacter)
{
  const std::string a(200, 'a'), b(100, 'b');
  ViewSlot& slot = openAt({a, b, "c"}, 1, 201);
  virtualKey(slot, ViewKey::Delete, {}, host);
  const std::string joined = a + b;
  EXPECT_EQ(records(slot), (Lines{joined.substr(0, 256), joined.substr(256), "c"}));
  EXPECT_EQ(host.wholeInvalidations, 1);
}

// A deletion keeps every touched record whole, and Ctrl+b inserts those records at the first one's
// old place. In the first case "bbdd" remains of records 2 to 4, so the backout puts bbbb, cccc
// and dddd before it and does not undo the join. The store is not emptied by a backout, so a
// second Ctrl+b inserts the same records again.
TEST_F(DeleteTest, AreasDeletedAndBackedOut)
{
  struct Case {
    int record, column, endRecord, endColumn;
    Lines deleted;
    Lines backedOut;  // after Ctrl+b
    Lines twice;      // after a second Ctrl+b
  } const cases[] = {
      {2, 3, 4, 2, {"aaaa", "bbdd"},
       {"aaaa", "bbbb", "cccc", "dddd", "bbdd"},
       {"aaaa", "bbbb", "cccc", "dddd", "bbbb", "cccc", "dddd", "bbdd"}},
      {2, 0, 4, 0, {"aaaa", "dddd"}, Four, {"aaaa", "bbbb", "cccc", "bbbb", "cccc", "dddd"}},
      {4, 2, 2, 3, {"aaaa", "bbdd"},  // marked from its end back to its start
       {"aaaa", "bbbb", "cccc", "dddd", "bbdd"},
       {"aaaa", "bbbb", "cccc", "dddd", "bbbb", "cccc", "dddd", "bbdd"}},
      {1, 2, 1, 3, {"aa", "bbbb", "cccc", "dddd"}, {"aaaa", "aa", "bbbb", "cccc", "dddd"}, {}},
      // Pasting at column 1 of an empty record pads it to one blank first.
      {1, 0, 4, 4, {""}, {"aaaa", "bbbb", "cccc", "dddd", " "}, {}},
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openAt(Four, 1, 1);
    markArea(slot, c.record, c.column, c.endRecord, c.endColumn);
    host.clear();
    virtualKey(slot, ViewKey::Delete, {}, host);
    EXPECT_EQ(records(slot), c.deleted) << c.record << ":" << c.column;
    EXPECT_FALSE(slot.has(AreaMarked));
    EXPECT_TRUE(slot.has(Modified));
    EXPECT_EQ(host.wholeInvalidations, 1);
    characterKey(slot, 'b', {false, true, false}, host);
    EXPECT_EQ(records(slot), c.backedOut) << c.record << ":" << c.column;
    // An empty list means the second backout is not tried for that case.
    if (!c.twice.empty()) {
      characterKey(slot, 'b', {false, true, false}, host);
      EXPECT_EQ(records(slot), c.twice) << c.record << ":" << c.column;
    }
  }
}

TEST_F(DeleteTest, ThousandsOfRecordsDeletedComeBackWhole)
{
  // Far more records than half the loaded block: the backout puts every one back, twice.
  Lines file;
  for (int i = 0; i < 5000; ++i)
    file.push_back("line " + std::to_string(i) + (i % 700 == 0 ? std::string(300, 'w') : ""));
  ViewSlot& slot = openAt(file, 1, 1);
  const Lines loaded = records(slot);
  markArea(slot, 1, 0, static_cast<int>(loaded.size()), 0);
  virtualKey(slot, ViewKey::Delete, {}, host);
  ASSERT_EQ(records(slot), Lines{loaded.back()});
  characterKey(slot, 'b', {false, true, false}, host);
  EXPECT_EQ(records(slot), loaded);
  // A line cut at the record length comes back as one line, so saving gives it back unbroken.
  EXPECT_EQ(LocateRecord(slot, 0)->record().lineEnd(), EndCut);
  EXPECT_EQ(LocateRecord(slot, 1)->record().length(), 50);
  EXPECT_NE(LocateRecord(slot, 1)->record().lineEnd(), EndCut);
  // The records point into the store's buffer, which the view's edit pool now holds too.
  char* const storeText = BackoutStore.text;
  EXPECT_EQ(LocateRecord(slot, 0)->record().text(), storeText);
  EXPECT_EQ(BackoutStore.sharedBlock()->reserved, 2);
  characterKey(slot, 'b', {false, true, false}, host);
  Lines twice(loaded.begin(), loaded.end() - 1);
  twice.insert(twice.end(), loaded.begin(), loaded.end());
  EXPECT_EQ(records(slot), twice);
  EXPECT_TRUE(host.messages.empty());
  // The next deletion fills a buffer of its own and leaves those records as they are.
  markArea(slot, 1, 0, 2, 0);
  virtualKey(slot, ViewKey::Delete, {}, host);
  twice.erase(twice.begin());
  EXPECT_EQ(records(slot), twice);
  EXPECT_NE(BackoutStore.text, storeText);
  EXPECT_EQ(BackoutStore.stored(), loaded.front() + "\r\n");
}

TEST_F(DeleteTest, BackoutBeforeAnyDeletionDoesNothingAndWorksInAnotherView)
{
  ViewSlot& slot = openAt(Four, 2, 1);
  // The fixture released the store in SetUp, so there is nothing to put back and not even a
  // repaint follows.
  characterKey(slot, 'b', {false, true, false}, host);
  EXPECT_EQ(records(slot), Four);
  EXPECT_TRUE(host.untouched());
  EXPECT_FALSE(slot.has(Modified));
  // A deletion kept by one document goes back into whatever view Ctrl+b is pressed in.
  markArea(slot, 2, 0, 3, 0);
  virtualKey(slot, ViewKey::Delete, {}, host);
  ViewSlot& other = openAt({"x", "y"}, 1, 1);
  characterKey(other, 'b', {false, true, false}, host);
  // The place comes from the deletion, not from the cursor: the cursor is in record 1, yet "bbbb"
  // returns as record 2.
  EXPECT_EQ(records(other), (Lines{"x", "bbbb", "y"}));
}

// A Delete past the end of the last record changes nothing, and so leaves the backout of the last
// deletion that did change something: Ctrl+b still gives that back, not a copy of the last record.
TEST_F(DeleteTest, ADeleteThatChangesNothingKeepsTheLastBackout)
{
  ViewSlot& slot = openAt(Four, 2, 1);
  markArea(slot, 2, 0, 3, 0);
  virtualKey(slot, ViewKey::Delete, {}, host);
  const Lines afterDelete = records(slot);
  const int32_t last = slot.recordCount;
  slot.set(AreaMarked, false);
  slot.markRecord = slot.markEndRecord = last;
  slot.markColumn = slot.markEndColumn = static_cast<int>(afterDelete.back().size()) + 3;
  virtualKey(slot, ViewKey::Delete, {}, host);
  EXPECT_EQ(records(slot), afterDelete);
  characterKey(slot, 'b', {false, true, false}, host);
  EXPECT_EQ(records(slot), Four);
}

// A document never drops to zero records. The arguments of deleteArea are first and last record,
// then first and last column; it returns 0 when it could not delete.
TEST_F(DeleteTest, DeletingEveryRecordLeavesOneEmptyRecord)
{
  ViewSlot& slot = openAt({"ab", "cd"}, 1, 1);
  // The top row is put on a record that is about to vanish, so the deletion has to bring it back
  // to 1.
  slot.topRecord = 2;
  slot.bottomRecord = 2;
  EXPECT_EQ(deleteArea(slot, 1, 3, 1, 2), 0);  // record 3 cannot be found: nothing changes
  EXPECT_EQ(records(slot), (Lines{"ab", "cd"}));
  EXPECT_EQ(deleteArea(slot, 1, 2, 0, 2), 1);
  EXPECT_EQ(records(slot), (Lines{""}));
  EXPECT_EQ(slot.topRecord, 1);
  EXPECT_EQ(deleteArea(slot, 1, 1, 1, 3), 1);  // the last record goes, an empty one stays
  EXPECT_EQ(slot.recordCount, 1);
  EXPECT_EQ(records(slot), (Lines{""}));
}

// An end column at or past the record's last character takes the line end too: 2:1 to 2:4 gives
// "bbbb" with its line end, while 2:3 to 3:2 stops inside "cccc" and has none. Copying leaves the
// area marked, and repaints once even when nothing was copied.
TEST_F(DeleteTest, CopyPutsTheAreaOnTheClipboard)
{
  struct Case {
    int record, column, endRecord, endColumn;
    std::optional<std::string> clipboard;
  } const cases[] = {
      {2, 3, 3, 2, "bb\r\ncc"},
      {2, 1, 2, 4, "bbbb\r\n"},
      {1, 2, 3, 9, "aaa\r\nbbbb\r\ncccc\r\n"},
      {2, 2, 2, 2, std::nullopt},  // an empty area copies nothing
      {3, 1, 5, 1, std::nullopt},  // past the last record
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openAt(Four, 1, 1);
    markArea(slot, c.record, c.column, c.endRecord, c.endColumn);
    // Emptied for each case, so that an expected absence cannot be hidden by the text of the case
    // before.
    host.clipboard.reset();
    host.clear();
    virtualKey(slot, ViewKey::Insert, {false, true, false}, host);
    EXPECT_EQ(host.clipboard, c.clipboard) << c.record << ":" << c.column;
    EXPECT_EQ(records(slot), Four);
    EXPECT_TRUE(slot.has(AreaMarked));
    EXPECT_EQ(host.wholeInvalidations, 1);
  }
}

TEST_F(DeleteTest, ALineCutAtTheRecordLengthIsCopiedAsOneLine)
{
  // 260 characters load as records of 256 and 4, which with "next" makes three. The area covers
  // the first two, and no line end may appear between them.
  const std::string longLine = std::string(256, 'x') + "tail";
  ViewSlot& slot = openAt({longLine, "next"}, 1, 1);
  ASSERT_EQ(records(slot).size(), 3u);
  markArea(slot, 1, 0, 3, 0);
  virtualKey(slot, ViewKey::Insert, {false, true, false}, host);
  EXPECT_EQ(host.clipboard, longLine + "\r\n");
}

// In a UTF-8 view an area whose start column stands on the second byte of é (a column kept
// from another encoding, or from another row) takes the whole character: never half of one.
TEST_F(DeleteTest, AnAreaStartingInsideACharacterTakesAllOfIt)
{
  ViewSlot& slot = openAt({"a\xC3\xA9" "bc", "xyzw"}, 1, 3);
  slot.encoding = static_cast<uint8_t>(TextEncoding::Utf8);
  markArea(slot, 1, 3, 2, 2);
  virtualKey(slot, ViewKey::Delete, {true, false, false}, host);
  EXPECT_EQ(host.clipboard, "\xC3\xA9" "bc\r\nxy");
  EXPECT_EQ(records(slot), (Lines{"azw"}));
}

TEST_F(DeleteTest, CutCopiesThenDeletes)
{
  ViewSlot& slot = openAt(Four, 2, 3);
  markArea(slot, 2, 3, 3, 2);
  virtualKey(slot, ViewKey::Delete, {true, false, false}, host);
  EXPECT_EQ(host.clipboard, "bb\r\ncc");
  EXPECT_EQ(records(slot), (Lines{"aaaa", "bbcc", "dddd"}));
  // With nothing marked the character at the cursor goes and the clipboard stays.
  slot.markRecord = slot.markEndRecord = 1;
  slot.markColumn = slot.markEndColumn = 1;
  virtualKey(slot, ViewKey::Delete, {true, false, false}, host);
  // Still the one write of the first cut.
  EXPECT_EQ(host.clipboardWrites, 1);
  EXPECT_EQ(records(slot), (Lines{"aaa", "bbcc", "dddd"}));
}

// Text after the cursor moves behind the pasted text, and a closing line end leaves it in a record
// of its own. At column 6 "abc" is first padded with blanks to six characters, then X goes in
// before the sixth, which gives "abc  X ". The 300 characters overflow into a second record of 44,
// followed by "abc". The cursor stays where the paste began.
TEST_F(DeleteTest, PasteInsertsTheClipboardTextAtTheCursor)
{
  struct Case {
    int column;
    std::optional<std::string> clipboard;
    Lines expected;
  } const cases[] = {
      {2, "X\r\nY", {"aX", "Ybc", "z"}},
      {1, "P\r\nQ\r\n", {"P", "Q", "abc", "z"}},
      {6, "X", {"abc  X ", "z"}},
      {2, std::nullopt, {"abc", "z"}},
      {254, "X", {"abc", "z"}},
      {1, std::string(300, 'p'), {std::string(256, 'p'), std::string(44, 'p') + "abc", "z"}},
  };
  for (const Case& c : cases) {
    ViewSlot& slot = openAt({"abc", "z"}, 1, c.column);
    host.clipboard = c.clipboard;
    host.clear();
    virtualKey(slot, ViewKey::Insert, {true, false, false}, host);
    EXPECT_EQ(records(slot), c.expected) << c.column;
    EXPECT_EQ(slot.markRecord, 1);
    EXPECT_EQ(slot.markColumn, c.column);
    EXPECT_EQ(host.wholeInvalidations, 1);
  }
}

TEST_F(DeleteTest, PasteFailuresChangeNothing)
{
  ViewSlot& slot = openAt({"abc", "z"}, 1, 2);
  host.clipboard = "X";
  // A clipboard that cannot be opened ends the paste before any repaint, unlike one that opens but
  // holds no text, which still repaints once.
  host.clipboardOpens = false;
  virtualKey(slot, ViewKey::Insert, {true, false, false}, host);
  EXPECT_TRUE(host.untouched());
  host.clipboardOpens = true;
  // More records than a document may hold.
  setReplaceLimits(100, -1);
  std::string many;
  // 99 line ends add 99 records to the 2 already there: 101, one over the limit of 100.
  for (int i = 0; i < 99; ++i)
    many += "l\r\n";
  host.clipboard = many;
  virtualKey(slot, ViewKey::Insert, {true, false, false}, host);
  // The limits are process-wide, so they are put back before the checks.
  setReplaceLimits(-1, -1);
  EXPECT_EQ(records(slot), (Lines{"abc", "z"}));
  EXPECT_EQ(host.messages, std::vector<std::string>{"Too many records.|"});
  EXPECT_FALSE(slot.has(Modified));
}

TEST(ClipboardTextTest, RecordBytesGoOverThroughCodePage437)
{
  EXPECT_EQ(clipboardTextOfBytes("a\x82\tb\r\n\x1a"), u"a\u00e9\tb\r\n\u2192");
  EXPECT_EQ(bytesOfClipboardText(u"a\u00e9\tb\r\n\u2192"), "a\x82\tb\r\n\x1a");
  EXPECT_EQ(bytesOfClipboardText(u"x\ny\rz\r\n"), "x\r\ny\r\nz\r\n");
  // A character code page 437 has no byte for is refused, never pasted as a stand-in.
  char32_t refused = 0;
  EXPECT_EQ(bytesOfClipboardText(u"x\n\u4e00", TextEncoding::Cp437, &refused), std::nullopt);
  EXPECT_EQ(refused, U'\u4e00');
  EXPECT_EQ(bytesOfClipboardText(std::u16string(u"ab\0cd", 5)), "ab");
  // A NUL of a record is not the clipboard's end, nor a blank: it goes over as the symbol for null.
  const std::string nuls("ab\0\0cd", 6);
  EXPECT_EQ(clipboardTextOfBytes(nuls), u"ab\u2400\u2400cd");
  EXPECT_EQ(bytesOfClipboardText(clipboardTextOfBytes(nuls)), nuls);
}

} // namespace
