// The Command dialog's buttons without the dialog: Locate with its history, Goto and Replace.

#include <cstring>

#include "language/locate_command.h"
#include "language/locate_replace.h"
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

TEST(LocateReplace, SplicesTheReplacementOverTheFoundString)
{
  // Columns count from 1. In the case of 250 characters the full result would be 1 + 10 + 248 =
  // 259 long; it is cut to 256, which drops the last three. The final case replaces nothing in a
  // record of 255, the longest that is accepted.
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
      {std::string(250, 'a'), 2, 1, std::string(10, 'b'), "a" + std::string(10, 'b') + std::string(245, 'a')},
      {std::string(255, 'a'), 1, 0, "", std::string(255, 'a')},
  };
  for (const auto& c : cases) {
    char out[ReplaceBufferSize];
    const std::optional<int> length =
        spliceReplacement(c.record.data(), static_cast<int>(c.record.size()), c.column, c.found, c.replacement, out);
    ASSERT_TRUE(length) << c.record;
    EXPECT_EQ(std::string(out, static_cast<size_t>(*length)), c.result) << c.record;
  }
  // The buffer is blank beyond the text; a record of 256 characters is never replaced.
  char out[ReplaceBufferSize];
  ASSERT_EQ(spliceReplacement("AB", 2, 1, 1, "", out), 1);
  EXPECT_EQ(out[1], ' ');
  EXPECT_EQ(out[ReplaceBufferSize - 1], ' ');
  const std::string full(256, 'a');
  EXPECT_FALSE(spliceReplacement(full.data(), 256, 1, 1, "b", out));
}

TEST_F(LocateTest, ReplaceNeedsAFindAndARecordShorterThan256)
{
  // Tabs expanded with the Tab option on make the record too long.
  ViewSlot& slot = open({std::string(31, '\t') + "12345678X", "X"});
  setLocateText("X");
  // Setting the text is not enough: without a find there is no record to replace in.
  EXPECT_EQ(replaceLocated(slot, "Y"), ReplaceResult::NoRecord);
  EXPECT_TRUE(commandReplace("X", "Y", &slot).endDialog == false);
  ASSERT_TRUE(commandLocate("x", &slot).repaint);
  // The option is switched on only after the find. Unexpanded the record has 40 characters, so the
  // refusal comes from the expansion alone.
  UserSettings.tab = 1;
  EXPECT_EQ(replaceLocated(slot, "Y"), ReplaceResult::TooLong);
  EXPECT_TRUE(commandReplace("X", "Y", &slot).endDialog);
  EXPECT_FALSE(slot.has(Modified));
  // Without a view Replace leaves the dialog open, whereas Locate and Goto end it.
  EXPECT_FALSE(commandReplace("X", "Y", nullptr).endDialog);
}

} // namespace
