// Locating LocateString in a view: the three modes, where the search starts and ends, what it
// passes over, and the fast matcher against an upper-case copy of the record.

#include <random>

#include "language/character_tables.h"
#include "language/locate_matcher.h"
#include "language/locate_search.h"
#include "language/navigation_entry.h"
#include "language/text_operations.h"
#include "locate_fixture.h"

namespace {

void search(const std::string& typed, LocateMode mode)
{
  setLocateMode(mode);
  setLocateText(typed);
}

// The records found by pressing Locate again and again from the top of a view as it opens
// (cursor in column 1, nothing found yet), as "record:column"; a search that keeps finding the
// same place stops after 20 finds.
std::string findsFromTop(ViewSlot& slot)
{
  resetLocateFinds();
  slot.topRecord = 1;
  slot.markRecord = -1;
  slot.markColumn = 1;
  std::string finds;
  for (int i = 0; i < 20 && locateInSlot(slot); ++i)
    finds += std::to_string(slot.topRecord) + ":" + std::to_string(slot.markColumn) + " ";
  return finds;
}

TEST_F(LocateTest, ModesFindTheirOccurrences)
{
  const struct {
    std::vector<std::string> records;
    std::string typed;
    LocateMode mode;
    std::string finds;
  } cases[] = {
      {{"MOVE A", "x Move", "move"}, "move", LocateMode::Normal, "1:1 2:3 3:1 "},
      {{"MOVE A", "x Move", "move"}, "move", LocateMode::CaseSensitive, "3:1 "},
      {{"MOVE A", "x Move", "move"}, "Move", LocateMode::CaseSensitive, "2:3 "},
      // Column One: only records that start with the text; a record as long as the text counts.
      {{"   END", "END.", "ENDING", "end", "END"}, "END", LocateMode::ColumnOne, "2:1 3:1 5:1 "},
      {{"END"}, "END", LocateMode::Normal, "1:1 "},
      {{"END"}, "END", LocateMode::CaseSensitive, "1:1 "},
      // Two occurrences in one record are found one after the other, overlapping ones too.
      {{"xAByAB", "AB"}, "ab", LocateMode::Normal, "1:2 1:5 2:1 "},
      {{"AAAA"}, "AA", LocateMode::CaseSensitive, "1:1 1:2 1:3 "},
      // A one-character string found in the last column is not found there again.
      {{"ABX", "X"}, "x", LocateMode::Normal, "1:3 2:1 "},
      // Records shorter than the text are passed over.
      {{"AB", "ABC"}, "abc", LocateMode::Normal, "2:1 "},
  };
  for (const auto& c : cases) {
    ViewSlot& slot = open(c.records);
    search(c.typed, c.mode);
    EXPECT_EQ(findsFromTop(slot), c.finds) << c.typed << " mode " << static_cast<int>(c.mode);
  }
}

TEST_F(LocateTest, NormalModeSearchesTheUpperCaseCopyOfAtMost255Characters)
{
  // The copy turns control bytes and the upper half into blanks, and holds 255 characters.
  ViewSlot& slot = open({"A\tB", std::string(254, '.') + "XY", "a\xE9" "b"});
  search("a b", LocateMode::Normal);
  EXPECT_EQ(findsFromTop(slot), "1:1 3:1 ");
  search("XY", LocateMode::Normal);
  EXPECT_EQ(findsFromTop(slot), "");
  search("XY", LocateMode::CaseSensitive);
  EXPECT_EQ(findsFromTop(slot), "2:255 ");
}

TEST_F(LocateTest, SearchStartsAtTheTopRecordAfterTheLastFindOrClickAndDoesNotWrap)
{
  ViewSlot& slot = open({"GOAL 1", "GOAL 2 GOAL", "x", "y"});
  search("goal", LocateMode::Normal);
  // Moved to record 2 with the cursor elsewhere, as in a view just opened: the whole record.
  slot.topRecord = 2;
  ASSERT_TRUE(locateNext(0));
  EXPECT_EQ(slot.topRecord, 2);
  EXPECT_EQ(slot.markRecord, 2);
  EXPECT_EQ(slot.markColumn, 1);
  ASSERT_TRUE(locateNext(0));
  EXPECT_EQ(slot.markColumn, 8);
  EXPECT_TRUE(infos.empty());

  // Nothing below: the match above the top line is not found, and nothing moves.
  EXPECT_FALSE(locateNext(0));
  EXPECT_EQ(infos, std::vector<std::string>{"Can not find string.|Tavix locate error !"});
  EXPECT_EQ(slot.topRecord, 2);
  EXPECT_EQ(slot.markRecord, 2);
  EXPECT_EQ(slot.markColumn, 8);

  // A click in the top record since the find: the search goes on after the click.
  slot.markColumn = 3;
  ASSERT_TRUE(locateNext(0));
  EXPECT_EQ(slot.markColumn, 8);

  // Nothing to search for: no search and no box.
  infos.clear();
  resetLocateString();
  EXPECT_FALSE(locateNext(0));
  EXPECT_TRUE(infos.empty());
}

TEST_F(LocateTest, SuppressedCommentRecordsAreThoseThePaintFoldsWhereverTheSearchStarts)
{
  // The comment opened in record 2 is still open in records 3 and 4 when the view's top is
  // there: the paint folds them into the marker, so the search passes them over too.
  const struct {
    int32_t top;
    bool tab;
    std::string finds;
  } cases[] = {
      {1, false, "6:1 "}, {3, false, "6:1 "}, {4, false, "6:1 "}, {5, false, "6:1 "}, {4, true, "6:1 "},
  };
  for (const auto& c : cases) {
    ViewSlot& slot = open({"int a;", "/* open", "PICK 3", "\tPICK 4 */", "", "PICK 6"}, 5);
    slot.set(CommentsSuppressed, true);
    UserSettings.tab = c.tab ? 1 : 0;
    search("PICK", LocateMode::CaseSensitive);
    resetLocateFinds();
    slot.topRecord = c.top;
    std::string finds;
    while (locateInSlot(slot))
      finds += std::to_string(slot.topRecord) + ":" + std::to_string(slot.markColumn) + " ";
    EXPECT_EQ(finds, c.finds) << "top " << c.top << " tab " << c.tab;
  }
}

TEST_F(LocateTest, HiddenAndSuppressedRecordsArePassedOver)
{
  ViewSlot& slot = open({"int a;", "/* PICK */", "PICK 1", "PICK 2", "  /* open", "PICK 3 */", "x = 1; /* PICK */"}, 5);
  search("PICK", LocateMode::CaseSensitive);
  EXPECT_EQ(findsFromTop(slot), "2:4 3:1 4:1 6:1 7:11 ");

  slot.set(RecordsHidden, true);
  slot.hiddenFrom = 2;  // indexes: records 3 and 4
  slot.hiddenTo = 3;
  EXPECT_EQ(findsFromTop(slot), "2:4 6:1 7:11 ");

  // Comment records go too: the one that starts with a comment and the one that goes on with
  // the comment of the record above; the comment after a statement stays.
  slot.set(CommentsSuppressed, true);
  EXPECT_EQ(findsFromTop(slot), "7:11 ");
  slot.set(RecordsHidden, false);
  EXPECT_EQ(findsFromTop(slot), "3:1 4:1 7:11 ");
}

TEST_F(LocateTest, ModeChoicesAndButtonTwoShareTheFlags)
{
  EXPECT_EQ(locateMode(), LocateMode::Normal);
  setLocateMode(LocateMode::ColumnOne);
  EXPECT_TRUE(LocateString.columnOne);
  EXPECT_FALSE(LocateString.caseSensitive);
  setLocateMode(LocateMode::CaseSensitive);
  EXPECT_EQ(locateMode(), LocateMode::CaseSensitive);
  EXPECT_FALSE(LocateString.columnOne);
  setLocateMode(LocateMode::ColumnOne);
  clearColumnOne();
  EXPECT_EQ(locateMode(), LocateMode::Normal);

  // Normal mode holds the text upper-cased; the others as typed, 32 characters at most.
  setLocateText("Total");
  EXPECT_EQ(std::string(LocateString.text, 5), "TOTAL");
  setLocateMode(LocateMode::CaseSensitive);
  setLocateText(std::string(40, 'q'));
  EXPECT_EQ(LocateString.length, 32);
  EXPECT_EQ(LocateString.text[0], 'q');
}

TEST(LocateMatcher, FindsWhatASearchInAnUpperCaseCopyFinds)
{
  std::mt19937 random(7);
  const char alphabet[] = "aAbB \t\x01\xE1\x7E{|}_09";
  const auto pick = [&random, &alphabet](int length) {
    std::string text;
    for (int i = 0; i < length; ++i)
      text += alphabet[random() % (sizeof alphabet - 1)];
    return text;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::string record = pick(static_cast<int>(random() % 12));
    std::string pattern = pick(1 + static_cast<int>(random() % 3));
    const int start = static_cast<int>(random() % 14) - 1;
    char folded[32];
    upperCaseCopy(pattern.data(), static_cast<int>(pattern.size()), folded, 32);
    const LocateMatcher matcher(folded, static_cast<int>(pattern.size()), true);
    char copy[16];
    const int copied = upperCaseCopy(record.data(), static_cast<int>(record.size()), copy, 16);
    ASSERT_EQ(matcher.find(record.data(), static_cast<int>(record.size()), start),
              findText(folded, static_cast<int>(pattern.size()), copy, copied, start))
        << "'" << pattern << "' in '" << record << "' from " << start;
    const LocateMatcher exact(pattern.data(), static_cast<int>(pattern.size()), false);
    ASSERT_EQ(exact.find(record.data(), static_cast<int>(record.size()), start),
              findText(pattern.data(), static_cast<int>(pattern.size()), record.data(),
                       static_cast<int>(record.size()), start))
        << "'" << pattern << "' in '" << record << "' from " << start;
  }
}

} // namespace
