// Undo and redo through the view's keys: after any edits, every Ctrl+z gives back the bytes a
// save wrote before that step, line ends and all, and every Ctrl+y the bytes after it; Modified
// is clear exactly where the bytes are the saved ones; the view stands where the change was.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "document/edit_line.h"
#include "document/save_file.h"
#include "document/undo_history.h"
#include "saved_view_fixture.h"
#include "view/hiding.h"
#include "view/view_keys.h"

namespace {

namespace fs = std::filesystem;

// One key at a place: the cursor there, or an area marked from it to (endRecord, endColumn).
struct Key {
  char key;  // a letter types it; 'D' Delete, 'E' Enter, 'P' pastes, 'V' Ctrl+v, 'C' cuts,
             // 'B' backs out (Ctrl+b), 'L' Edit Line gives the record two lines
  int record, column;
  int endRecord = 0, endColumn = 0;
};

struct Case {
  const char* name;
  std::string file;
  std::vector<Key> keys;
  int steps;  // Ctrl+z presses that take every key back
};

class UndoViewTest : public SavedViewTest {
protected:
  UndoViewTest() : SavedViewTest("tavix-undo-") {}
  void SetUp() override
  {
    SavedViewTest::SetUp();
    releaseUndoHistories();
  }
  void TearDown() override
  {
    releaseUndoHistories();
    SavedViewTest::TearDown();
  }

  // A view over `bytes` as loading leaves it, with no history of an earlier view's edits.
  ViewSlot& openBytes(const std::string& bytes)
  {
    releaseUndoHistories();
    return SavedViewTest::openBytes(bytes);
  }

  void press(ViewSlot& slot, const Key& key)
  {
    slot.markRecord = key.record;
    slot.markColumn = key.column;
    slot.markEndRecord = key.endRecord > 0 ? key.endRecord : key.record;
    slot.markEndColumn = key.endRecord > 0 ? key.endColumn : key.column;
    slot.set(AreaMarked, key.endRecord > 0);
    slot.bottomRecord = slot.recordCount;
    host.clipboard = "Z1\r\nZ2";
    switch (key.key) {
    case 'D': virtualKey(slot, ViewKey::Delete, {}, host); break;
    case 'E': virtualKey(slot, ViewKey::Enter, {}, host); break;
    case 'P': virtualKey(slot, ViewKey::Insert, {true, false, false}, host); break;
    case 'V': characterKey(slot, 'v', {false, true, false}, host); break;
    case 'C': virtualKey(slot, ViewKey::Delete, {true, false, false}, host); break;
    case 'B': characterKey(slot, 'b', {false, true, false}, host); break;
    case 'L': modifyEditedRecord(slot, key.record, 2, "L1\r\nL2", 6); break;
    default: characterKey(slot, static_cast<uint8_t>(key.key), {}, host); break;
    }
  }
  void undo(ViewSlot& slot) { characterKey(slot, 'z', {false, true, false}, host); }
  void redo(ViewSlot& slot, bool shiftZ) { characterKey(slot, shiftZ ? 'Z' : 'y', {shiftZ, true, false}, host); }

};

const std::string Long(300, 'x');

// The bytes after each key are kept; undoing must give them back in reverse, one step at a time
// (a typing run counts one), and redoing them forward again, with Modified clear only at the
// file's own bytes.
TEST_F(UndoViewTest, EveryStepUndoesAndRedoesToTheBytesASaveWroteThen)
{
  const std::string mixed = "a\r\nb\rc\r\nd";
  const std::string lf = "one\ntwo\nthree\nfour\n";
  const std::vector<Case> cases = {
      {"a typing run is one step", lf, {{'a', 1, 1}, {'b', 1, 2}, {'c', 1, 3}}, 1},
      {"typing elsewhere starts a step; the first record's pool line is rewritten by the second",
       lf, {{'a', 1, 1}, {'b', 1, 5}, {'c', 3, 1}}, 3},
      {"Enter, then typing in the line it made", mixed, {{'E', 2, 1}, {'x', 2, 1}}, 2},
      {"Delete joins across a lone CR and the last line", mixed, {{'D', 2, 2}, {'D', 2, 3}}, 2},
      {"an area over every record", mixed, {{'D', 1, 1, 4, 1}}, 1},
      {"an area, then backout", lf, {{'D', 1, 2, 3, 2}, {'B', 1, 1}}, 2},
      {"a cut and a paste of two lines", mixed, {{'C', 1, 1, 2, 1}, {'P', 3, 1}}, 2},
      {"Ctrl+v pastes as Shift+Insert does", lf, {{'V', 2, 2}}, 1},
      {"Edit Line gives one record two", mixed, {{'L', 2, 0}, {'q', 3, 1}}, 2},
      {"a long line cut at the record length, typed into and joined", Long + "\nnext\n",
       {{'y', 2, 1}, {'D', 1, 257}, {'D', 2, 2}}, 3},
      {"a long line's rest taken out: the piece before it is no longer cut", Long + "\nnext\n",
       {{'D', 2, 0, 3, 0}}, 1},
      {"every record deleted, the view left one empty one", "x\ny\n", {{'D', 1, 0, 3, 0}, {'k', 1, 1}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ViewSlot& slot = openBytes(c.file);
    std::vector<std::string> states{saved(slot)};
    for (const Key& key : c.keys) {
      press(slot, key);
      states.push_back(saved(slot));
    }
    // A typing run leaves one state for the run: the states undo passes are those between steps.
    std::vector<std::string> between{states.front()};
    for (size_t i = 1; i < states.size(); ++i) {
      const bool runGoesOn = i < c.keys.size() && c.keys[i].key >= 'a' && c.keys[i].key <= 'z' &&
                             c.keys[i - 1].key >= 'a' && c.keys[i - 1].key <= 'z' &&
                             c.keys[i].record == c.keys[i - 1].record && c.keys[i].column == c.keys[i - 1].column + 1;
      if (!runGoesOn)
        between.push_back(states[i]);
    }
    ASSERT_EQ(static_cast<int>(between.size()) - 1, c.steps);
    for (int i = c.steps - 1; i >= 0; --i) {
      undo(slot);
      EXPECT_EQ(saved(slot), between[static_cast<size_t>(i)]) << "undo to " << i;
      EXPECT_EQ(slot.has(Modified), i != 0) << "undo to " << i;
    }
    EXPECT_FALSE(canUndo(slot));
    for (int i = 1; i <= c.steps; ++i) {
      redo(slot, i % 2 == 0);
      EXPECT_EQ(saved(slot), between[static_cast<size_t>(i)]) << "redo to " << i;
      EXPECT_TRUE(slot.has(Modified)) << "redo to " << i;
    }
    EXPECT_FALSE(canRedo(slot));
  }
}

TEST_F(UndoViewTest, UndoingBackToTheLastSaveClearsModifiedAndRedoingPastItSetsIt)
{
  ViewSlot& slot = openBytes("one\ntwo\n");
  press(slot, {'a', 1, 1});
  const std::string atSave = saved(slot);
  setDocumentModified(slot, false);  // as a save leaves it
  press(slot, {'b', 1, 2});           // right after the run before the save: a step of its own
  press(slot, {'E', 2, 1});
  undo(slot);
  EXPECT_TRUE(slot.has(Modified));
  undo(slot);
  EXPECT_FALSE(slot.has(Modified));
  EXPECT_EQ(saved(slot), atSave);
  undo(slot);
  EXPECT_TRUE(slot.has(Modified));
  EXPECT_EQ(saved(slot), "one\ntwo\n");
  redo(slot, false);
  EXPECT_FALSE(slot.has(Modified));
  redo(slot, false);
  EXPECT_TRUE(slot.has(Modified));

  // A new edit after an undo drops the redo; the saved state it passed can no longer be reached.
  undo(slot);
  undo(slot);
  press(slot, {'q', 2, 1});
  EXPECT_FALSE(canRedo(slot));
  undo(slot);
  EXPECT_EQ(saved(slot), "one\ntwo\n");
  EXPECT_TRUE(slot.has(Modified));
}

TEST_F(UndoViewTest, UndoPutsTheCursorAndTheWindowWhereTheChangeWas)
{
  std::string lines;
  for (int i = 1; i <= 40; ++i)
    lines += "R" + std::to_string(i) + "\n";
  ViewSlot& slot = openBytes(lines);
  slot.topRecord = 20;
  press(slot, {'x', 25, 2});
  press(slot, {'y', 25, 3});
  // The view goes elsewhere before Ctrl+z.
  slot.topRecord = 1;
  slot.markRecord = 3;
  slot.markColumn = 1;
  host.wholeInvalidations = 0;
  undo(slot);
  EXPECT_EQ(slot.topRecord, 20);
  EXPECT_EQ(slot.markRecord, 25);
  EXPECT_EQ(slot.markColumn, 2);
  EXPECT_GT(host.wholeInvalidations, 0);
  slot.topRecord = 1;
  redo(slot, false);
  EXPECT_EQ(slot.topRecord, 20);
  EXPECT_EQ(slot.markRecord, 25);
  EXPECT_EQ(slot.markColumn, 4);
}

TEST_F(UndoViewTest, AnExpandViewSharesItsParentsHistory)
{
  ViewSlot& parent = openBytes("one\ntwo\n");
  ViewSlot& expand = ViewSlots[1];
  expand = parent;  // as an expand view borrows the index and the buffer
  expand.nameBytes = nullptr;
  expand.pathBytes = nullptr;
  expand.client = &expand;
  expand.set(ExpandView, true);
  press(parent, {'a', 1, 1});
  press(expand, {'E', 2, 1});
  undo(expand);
  undo(expand);
  EXPECT_EQ(saved(parent), "one\ntwo\n");
  EXPECT_EQ(parent.recordCount, 2);
  EXPECT_EQ(expand.recordCount, 2);
  EXPECT_FALSE(parent.has(Modified));
  EXPECT_FALSE(expand.has(Modified));
  redo(parent, false);
  EXPECT_TRUE(expand.has(Modified));
  EXPECT_EQ(saved(expand), "aone\ntwo\n");
  std::memset(static_cast<void*>(&expand), 0, sizeof expand);
}

TEST_F(UndoViewTest, HiddenRecordsFollowUndoAndAreShownBeforeUndoChangesThem)
{
  ViewSlot& slot = openBytes("a\nb\nc\nd\ne\nf\n");
  slot.markRecord = 4;
  slot.markEndRecord = 6;
  hideHighlighted(slot);  // d and e
  ASSERT_EQ(slot.hiddenFrom, 3);
  press(slot, {'D', 1, 0, 3, 0});  // a and b go: the hidden records move up
  ASSERT_EQ(slot.hiddenFrom, 1);
  undo(slot);
  EXPECT_EQ(slot.hiddenFrom, 3);
  EXPECT_EQ(slot.hiddenTo, 4);
  EXPECT_EQ(saved(slot), "a\nb\nc\nd\ne\nf\n");

  // A step that changes hidden records shows them and changes nothing yet.
  slot.set(RecordsHidden, false);
  press(slot, {'q', 4, 1});
  slot.markRecord = 3;
  slot.markEndRecord = 6;
  hideHighlighted(slot);  // c, qd and e
  undo(slot);
  EXPECT_FALSE(slot.has(RecordsHidden));
  EXPECT_EQ(saved(slot), "a\nb\nc\nqd\ne\nf\n");
  undo(slot);
  EXPECT_EQ(saved(slot), "a\nb\nc\nd\ne\nf\n");
}

TEST_F(UndoViewTest, ThousandsOfRecordsDeletedComeBackWhole)
{
  std::string lines;
  for (int i = 0; i < 5000; ++i)
    lines += "line " + std::to_string(i) + (i % 3 == 0 ? "\r\n" : "\n");
  ViewSlot& slot = openBytes(lines);
  std::vector<std::string> states{lines};
  press(slot, {'t', 2500, 1});
  states.push_back(saved(slot));
  press(slot, {'D', 1, 3, slot.recordCount, 3});
  states.push_back(saved(slot));
  ASSERT_EQ(slot.recordCount, 1);
  press(slot, {'B', 1, 1});
  states.push_back(saved(slot));
  for (int round = 0; round < 2; ++round) {
    for (int i = 2; i >= 0; --i) {
      undo(slot);
      EXPECT_EQ(saved(slot), states[static_cast<size_t>(i)]) << "undo to " << i;
    }
    for (int i = 1; i <= 3; ++i) {
      redo(slot, false);
      EXPECT_EQ(saved(slot), states[static_cast<size_t>(i)]) << "redo to " << i;
    }
  }
}

// As the 27M-line benchmark does it, on a file of many blocks: every record but the last
// deleted from the first column, backed out, then both undone: the file is whole again.
TEST_F(UndoViewTest, ADeletionOfManyBlocksBackedOutAndUndoneGivesTheFileBack)
{
  std::string lines;
  for (int i = 0; i < 300000; ++i)
    lines += "record " + std::to_string(i) + "\r\n";
  ViewSlot& slot = openBytes(lines);
  const int32_t count = slot.recordCount;
  press(slot, {'D', 1, 1, count, 0});
  ASSERT_EQ(slot.recordCount, 2);
  press(slot, {'B', 1, 1});
  undo(slot);
  EXPECT_EQ(slot.recordCount, 2);
  undo(slot);
  EXPECT_EQ(slot.recordCount, count);
  EXPECT_EQ(saved(slot), lines);
}

TEST_F(UndoViewTest, UnboundCtrlLettersTypeNothing)
{
  ViewSlot& slot = openBytes("one\n");
  for (const char letter : std::string("adfgijklmnopqrtuADFGIJKLMNOPQRTUVWY")) {
    SCOPED_TRACE(letter);
    press(slot, {letter, 1, 1});  // typed without Ctrl, taken back
    undo(slot);
    slot.markRecord = 1;
    slot.markColumn = 1;
    characterKey(slot, static_cast<uint8_t>(letter), {letter >= 'A' && letter <= 'Z', true, false}, host);
    EXPECT_EQ(saved(slot), "one\n");
  }
}

} // namespace
