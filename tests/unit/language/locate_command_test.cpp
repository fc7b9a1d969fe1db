// The Command dialog's buttons without the dialog: Locate with its history, Goto and Replace.

#include <algorithm>
#include <cstring>

#include "language/locate_command.h"
#include "language/locate_replace.h"
#include "document/replace_record.h"
#include "locate_fixture.h"

namespace {

TEST_F(LocateTest, HistoryKeepsTheLastThreeDifferentTexts)
{
  // An unused place holds a single blank, not an empty string.
  EXPECT_EQ(LocateHistory.sorted(), (std::vector<std::string>{" ", " ", " "}));
  ViewSlot& slot = open({"abc", "abc", "abc", "abc"});
  for (int i = 0; i < 3; ++i)
    commandLocate("abc", &slot);
  // The same text located three times takes one place, so the index has moved on only once.
  EXPECT_EQ(LocateHistory.index, 1);
  EXPECT_EQ(LocateHistory.texts[0], "abc");
  for (const char* text : {"d", "e", "f"})
    commandLocate(text, &slot);
  // The fourth different text pushes out the oldest: "abc" gives way to "f". Below, the z's and
  // "D" push out "d" and "e" in the same way.
  EXPECT_EQ(LocateHistory.sorted(), (std::vector<std::string>{"d", "e", "f"}));
  // Typed texts are read with 31 characters; the comparison is exact.
  commandLocate(std::string(40, 'z'), &slot);
  commandLocate("D", &slot);
  EXPECT_EQ(LocateHistory.sorted(), (std::vector<std::string>{"D", "f", std::string(31, 'z')}));
}

TEST_F(LocateTest, LocateTakesTheTypedTextAndSearchesTheActiveView)
{
  ViewSlot& slot = open({"one", "Two", "two"});
  // An empty text is not taken: neither the locate string nor the history changes.
  EXPECT_FALSE(commandLocate("", &slot).repaint);
  EXPECT_EQ(LocateString.length, 0);
  EXPECT_EQ(LocateHistory.index, 0);

  const CommandOutcome found = commandLocate("tWo", &slot);
  EXPECT_TRUE(found.repaint);
  EXPECT_FALSE(found.endDialog);
  EXPECT_EQ(std::string(LocateString.text, 3), "TWO");
  EXPECT_EQ(slot.topRecord, 2);
  EXPECT_TRUE(commandLocate("tWo", &slot).repaint);
  EXPECT_EQ(slot.topRecord, 3);
  // The search goes on behind the match in record 3 and does not wrap to record 2, so this third
  // press only shows the box and leaves the dialog open.
  const CommandOutcome missed = commandLocate("tWo", &slot);
  EXPECT_FALSE(missed.repaint || missed.endDialog);
  EXPECT_EQ(infos.size(), 1u);

  // No active view: the text is still taken, and the dialog ends.
  const CommandOutcome none = commandLocate("one", nullptr);
  EXPECT_TRUE(none.endDialog);
  EXPECT_EQ(std::string(LocateString.text, 3), "ONE");
}

TEST_F(LocateTest, GotoReadsTheNumberUpToTheFirstNonDigit)
{
  // The view has 20 records, so 20 is the last valid number and 21 the first refused. A leading
  // blank already counts as a non-digit. The twenty-digit number must be refused as too large and
  // not wrap round to a valid one.
  const struct {
    const char* typed;
    int top;           // afterwards
    const char* warning;
  } cases[] = {
      {"12x", 12, nullptr},
      {"20", 20, nullptr},
      {"x12", 5, "Invalid number.|TAvix"},
      {"", 5, "Invalid number.|TAvix"},
      {" 7", 5, "Invalid number.|TAvix"},
      {"0", 5, "Invalid line number.|Tavix"},
      {"21", 5, "Invalid line number.|Tavix"},
      {"99999999999999999999", 5, "Invalid line number.|Tavix"},
  };
  std::vector<std::string> lines(20, "r");
  ViewSlot& slot = open(lines);
  for (const auto& c : cases) {
    // Record 5 is the target of none of the cases, so a view still standing there shows that the
    // number was refused.
    slot.topRecord = 5;
    warnings.clear();
    // Set anew for each case, so the check at the end of the loop proves that Goto returns to
    // Normal mode after a refused number too.
    setLocateMode(LocateMode::ColumnOne);
    const CommandOutcome outcome = commandGoto(c.typed, &slot);
    EXPECT_EQ(slot.topRecord, c.top) << c.typed;
    EXPECT_EQ(outcome.endDialog, c.warning == nullptr) << c.typed;
    EXPECT_EQ(warnings, c.warning ? std::vector<std::string>{c.warning} : std::vector<std::string>{}) << c.typed;
    EXPECT_EQ(locateMode(), LocateMode::Normal);
  }
  EXPECT_TRUE(commandGoto("3", nullptr).endDialog);
}

TEST_F(LocateTest, AfterGotoTheNewTopRecordIsSearchedFromItsStart)
{
  // Whatever the cursor held in the record before: a find there, or a click after its first
  // occurrence.
  const struct {
    const char* what;
    int cursorColumn;  // 0: as the last find left it
  } cases[] = {{"a find in the record", 0}, {"a click in the record", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSlot& slot = open({"a", "goal x goal", "b", "c"});
    ASSERT_TRUE(commandLocate("goal", &slot).repaint);
    ASSERT_EQ(slot.markColumn, 1);
    if (c.cursorColumn > 0)
      slot.markColumn = slot.markEndColumn = c.cursorColumn;
    slot.topRecord = 4;
    EXPECT_TRUE(commandGoto("2", &slot).endDialog);
    EXPECT_EQ(slot.topRecord, 2);
    EXPECT_EQ(slot.markRecord, 2);
    EXPECT_EQ(slot.markColumn, 0);
    EXPECT_TRUE(commandLocate("goal", &slot).repaint);
    EXPECT_EQ(slot.topRecord, 2);
    EXPECT_EQ(slot.markColumn, 1);
    EXPECT_TRUE(infos.empty());
  }
}

TEST(LocateReplace, SplicesTheReplacementOverTheFoundString)
{
  const struct {
    std::string record;
    int column;
    int found;
    std::string replacement;
    std::string result;
  } cases[] = {
      {"MOVE A TO B", 6, 1, "XYZ", "MOVE XYZ TO B"},
      {"MOVE A TO B", 1, 4, "", " A TO B"},
      {"MOVE A TO B", 11, 1, "C D", "MOVE A TO C D"},
      {"AB", 2, 5, "x", "Ax"},  // the found string reaches past the end
      // Nothing is cut at the record length: the rest goes on in the next record.
      {std::string(250, 'a'), 2, 1, std::string(10, 'b'), "a" + std::string(10, 'b') + std::string(248, 'a')},
      {std::string(255, 'a'), 1, 0, "", std::string(255, 'a')},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> spliced = spliceReplacement(c.record, c.column, c.found, c.replacement);
    ASSERT_TRUE(spliced) << c.record;
    EXPECT_EQ(*spliced, c.result) << c.record;
  }
  // A record of 256 characters is never replaced.
  EXPECT_FALSE(spliceReplacement(std::string(256, 'a'), 1, 1, "b"));
}

// The lines a save of the view gives, "|" between them: a record cut at the record length goes
// on in the next with no line end between them.
std::string savedLines(const ViewSlot& slot)
{
  std::string lines;
  for (int32_t i = 0; i < slot.recordCount; ++i) {
    const SourceRecord& record = LocateRecord(slot, i)->record();
    lines.append(record.text(), static_cast<size_t>(record.length()));
    if (record.lineEnd() != EndCut && i + 1 < slot.recordCount)
      lines += '|';
  }
  return lines;
}

TEST_F(LocateTest, ReplaceGivesTheFoundBytesTheirNewTextAndGoesOnToTheNextFind)
{
  const std::string prefix(100, 'p');
  const std::string tail(145, 't');
  const std::string longReplacement(31, 'R');
  const struct {
    std::vector<std::string> records;
    std::string typed;
    LocateMode mode;
    bool tab;
    bool clickAway;  // the cursor clicked elsewhere between the find and Replace
    std::string replacement;
    std::string lines;  // afterwards, as saved
    int count;          // records afterwards
    std::string next;   // the next find, "record:column", or "" for none
  } cases[] = {
      {{prefix + " foo " + tail}, "foo", LocateMode::Normal, false, false, longReplacement,
       prefix + " " + longReplacement + " " + tail, 2, ""},
      {{"\tfoo = 1;", "foo"}, "foo", LocateMode::Normal, true, false, "BAR", "\tBAR = 1;|foo", 2, "2:1"},
      // The cursor on the replacement as the view shows the record, its tab expanded.
      {{"\tfoo = 1;"}, "foo", LocateMode::Normal, true, false, "BAR", "\tBAR = 1;", 1, ""},
      {{"foo foo"}, "foo", LocateMode::Normal, false, false, "x", "x foo", 1, "1:3"},
      {{"foo foo"}, "foo", LocateMode::Normal, false, false, "foofoo", "foofoo foo", 1, "1:8"},
      {{"foofoo"}, "foo", LocateMode::Normal, false, false, "", "foo", 1, "1:1"},
      {{"Foo", "xfoo"}, "foo", LocateMode::CaseSensitive, false, false, "X", "Foo|xX", 2, ""},
      {{"END x", "END y"}, "END", LocateMode::ColumnOne, false, false, "FIN", "FIN x|END y", 2, "2:1"},
      {{"aa foo bb", "zz foo"}, "foo", LocateMode::Normal, false, true, "X", "aa X bb|zz foo", 2, "2:4"},
  };
  for (const auto& c : cases) {
    ViewSlot& slot = open(c.records);
    UserSettings.tab = c.tab ? 1 : 0;
    setLocateMode(c.mode);
    infos.clear();
    ASSERT_TRUE(commandLocate(c.typed, &slot).repaint) << c.lines;
    const int32_t foundRecord = slot.markRecord;
    const int32_t foundColumn = slot.markColumn;
    if (c.clickAway) {
      slot.markRecord = 2;
      slot.markColumn = 2;
    }
    const CommandOutcome outcome = commandReplace(c.typed, c.replacement, &slot);
    EXPECT_TRUE(outcome.repaint && !outcome.endDialog) << c.lines;
    EXPECT_EQ(savedLines(slot), c.lines);
    EXPECT_EQ(slot.recordCount, c.count) << c.lines;
    EXPECT_TRUE(slot.has(Modified)) << c.lines;
    // The old record is kept for backout.
    EXPECT_EQ(BackoutStore.firstIndex, foundRecord - 1) << c.lines;
    EXPECT_EQ(BackoutStore.stored(), c.records[static_cast<size_t>(foundRecord - 1)] + "\r\n") << c.lines;
    if (c.next.empty()) {
      EXPECT_EQ(infos, std::vector<std::string>{"Can not find string.|Tavix locate error !"}) << c.lines;
      // The cursor on the replacement's last byte, in the record itself.
      EXPECT_EQ(slot.markRecord, foundRecord) << c.lines;
      EXPECT_EQ(slot.markColumn, std::min(foundColumn + std::max<int>(static_cast<int>(c.replacement.size()), 1) - 1, 256))
          << c.lines;
    } else {
      EXPECT_TRUE(infos.empty()) << c.lines;
      EXPECT_EQ(std::to_string(slot.markRecord) + ":" + std::to_string(slot.markColumn), c.next) << c.lines;
      EXPECT_EQ(slot.topRecord, slot.markRecord) << c.lines;
    }
  }
}

TEST_F(LocateTest, ReplaceActsOnlyOnAFindThatStillStands)
{
  // A view just opened, the cursor clicked on record 2: no find, nothing replaced.
  ViewSlot& slot = open({"X1", "X2", "X" + std::string(255, '.')});
  slot.markRecord = 2;
  EXPECT_EQ(replaceLocated(slot, "Y"), ReplaceResult::NoRecord);
  EXPECT_FALSE(commandReplace("X", "Y", &slot).repaint);
  EXPECT_EQ(savedLines(slot), std::string("X1|X2|X") + std::string(255, '.'));
  EXPECT_FALSE(slot.has(Modified));

  // The found string changed by an edit since: nothing replaced.
  ASSERT_TRUE(commandLocate("x", &slot).repaint);
  ASSERT_TRUE(ReplaceRecord(1, *LocateRecord(slot, 0), "Z1", 2, slot));
  EXPECT_EQ(replaceLocated(slot, "Y"), ReplaceResult::NoRecord);
  EXPECT_EQ(savedLines(slot), std::string("Z1|X2|X") + std::string(255, '.'));

  // Replaced once, the find is used up until the next one.
  ASSERT_TRUE(commandLocate("x", &slot).repaint);
  ASSERT_EQ(replaceLocated(slot, "Y"), ReplaceResult::Replaced);
  EXPECT_EQ(replaceLocated(slot, "W"), ReplaceResult::NoRecord);
  EXPECT_EQ(savedLines(slot), std::string("Z1|Y2|X") + std::string(255, '.'));

  // A record of 256 characters is left as it is, and the dialog ends.
  slot.set(Modified, false);
  ASSERT_TRUE(commandLocate("x", &slot).repaint);
  ASSERT_EQ(slot.markRecord, 3);
  EXPECT_TRUE(commandReplace("X", "Y", &slot).endDialog);
  EXPECT_EQ(savedLines(slot), std::string("Z1|Y2|X") + std::string(255, '.'));
  EXPECT_FALSE(slot.has(Modified));
  EXPECT_FALSE(commandReplace("X", "Y", nullptr).endDialog);
}

} // namespace
