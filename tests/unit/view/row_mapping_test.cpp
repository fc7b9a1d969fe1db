// The row mapping against a plain walk that reads every record: hidden ranges, collapsed pairs
// and comment runs stepped over in one step must give the same rows, with the comment state the
// file carries down to the window, also after records change and the change is reported.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "settings/user_settings.h"
#include "document/record_classes.h"
#include "document/view_slot.h"
#include "language/comment_delimiters.h"
#include "language/language_tables.h"
#include "view/display_line.h"
#include "../indexed_lines.h"

namespace {

struct Row {
  DisplayRowKind kind;
  int32_t index;
  int firstComment;
  bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& row)
{
  return out << "{" << static_cast<int>(row.kind) << " " << row.index << " " << row.firstComment << "}";
}

// The plain paint loop, record by record, with the comment state taken from the first record of
// the file on.
std::vector<Row> plainRows(const ViewSlot& s, int maxRows)
{
  std::vector<bool> openBefore(static_cast<size_t>(s.recordCount));
  std::vector<int> first(static_cast<size_t>(s.recordCount));
  std::vector<bool> comment(static_cast<size_t>(s.recordCount));
  bool open = false;
  char area[TabAreaSize];
  for (int32_t i = 0; i < s.recordCount; ++i) {
    openBefore[i] = open;
    const auto full = fullRecordText(s, i, area, UserSettings.tab != 0);
    int last = 0;
    commentSpan(full->text, full->length, s.language, first[i], last, open);
    comment[i] = isCommentRecord(*full, first[i]);
  }
  std::vector<Row> rows;
  bool selected = false, paired = false, run = false;
  for (int32_t r = s.topRecord - 1; r < s.recordCount && static_cast<int>(rows.size()) < maxRows; ++r) {
    if (s.has(RecordsHidden) && s.hiddenFrom <= r && r <= s.hiddenTo) {
      if (!selected)
        rows.push_back({DisplayRowKind::SelectedMarker, r, 0});
      selected = true;
      continue;
    }
    if (s.has(PairCollapsed) && s.collapsedFrom <= r && r <= s.collapsedTo) {
      if (!paired)
        rows.push_back({DisplayRowKind::PairedMarker, r, 0});
      paired = true;
      continue;
    }
    if (s.has(CommentsSuppressed)) {
      if (comment[r]) {
        if (!run)
          rows.push_back({DisplayRowKind::CommentMarker, r, 0});
        run = true;
        continue;
      }
      run = false;
    }
    rows.push_back({DisplayRowKind::Record, r, first[r]});
  }
  return rows;
}

std::vector<Row> walkedRows(const ViewSlot& s, int maxRows)
{
  std::vector<Row> rows;
  DisplayRowWalker walker(s);
  DisplayRow row;
  while (static_cast<int>(rows.size()) < maxRows && walker.next(row))
    rows.push_back({row.kind, row.recordIndex, row.kind == DisplayRowKind::Record ? row.firstCommentColumn : 0});
  return rows;
}

const char* const Shapes[] = {"x = 1;", "/* c */", "", "   ", "/* open", " inside", "close */ y;",
                              "// line", "{", "}", "\t/* tab */", "  /* a */ b;", "; note", "\t; tab note",
                              "mov ax, 1 ; why"};

class RowMappingTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    resetUserSettings();
    resetLanguageTables();
  }
  void TearDown() override
  {
    RecordBlock::freeChain(slot.firstBlock);
    releaseRecordClasses();
    resetUserSettings();
  }

  void load(const std::vector<std::string>& records, int language)
  {
    RecordBlock::freeChain(slot.firstBlock);
    slot = ViewSlot{};
    slot.language = language;
    slot.topRecord = 1;
    EXPECT_TRUE(indexLines(records, buffer, slot));
  }

  // Both walks from a spread of top records and fold settings.
  void expectSameRows(std::mt19937& random, int settings)
  {
    for (int k = 0; k < settings; ++k) {
      std::uniform_int_distribution<int32_t> index(0, slot.recordCount - 1);
      slot.flags = static_cast<uint8_t>(random() & (RecordsHidden | PairCollapsed | CommentsSuppressed));
      slot.hiddenFrom = index(random);
      slot.hiddenTo = slot.hiddenFrom + static_cast<int32_t>(random() % 40) - 3;
      slot.collapsedFrom = index(random);
      slot.collapsedTo = slot.collapsedFrom + static_cast<int32_t>(random() % 40);
      slot.topRecord = index(random) + 1;
      SCOPED_TRACE("flags " + std::to_string(slot.flags) + " top " + std::to_string(slot.topRecord));
      ASSERT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
    }
  }

  std::string buffer;
  ViewSlot slot{};
};

TEST_F(RowMappingTest, FoldedWalkGivesThePlainWalksRowsInEveryLanguage)
{
  std::mt19937 random(7);
  for (const int language : {1, 2, 3, 4, 5, 6}) {
    for (const int tab : {0, 1}) {
      SCOPED_TRACE("language " + std::to_string(language) + " tab " + std::to_string(tab));
      UserSettings.tab = tab;
      std::vector<std::string> records;
      for (int i = 0; i < 300; ++i)
        records.push_back(Shapes[random() % (sizeof Shapes / sizeof *Shapes)]);
      load(records, language);
      expectSameRows(random, 60);
    }
  }
}

TEST_F(RowMappingTest, LongCommentRunsAreSteppedOverAndReportedEditsAreSeen)
{
  // Runs much longer than a summary chunk, spread over several record blocks.
  std::vector<std::string> records;
  for (int i = 0; i < 20000; ++i)
    records.push_back(i < 50 || (i >= 9000 && i < 9010) || i >= 19990 ? "x = 1;" : "// note");
  load(records, 5);
  ASSERT_NE(slot.firstBlock->next, nullptr);
  std::mt19937 random(11);
  slot.set(CommentsSuppressed, true);
  slot.topRecord = 40;
  ASSERT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
  expectSameRows(random, 40);

  // A record in the middle of a run becomes code, one is deleted, and a comment is opened near
  // the top: each change is reported as the editing code reports it.
  static const char code[] = "y = 2;";
  static const char opener[] = "/* from here";
  const auto replace = [&](int32_t index, const char* text) {
    SourceRecord& record = LocateRecord(slot, index)->record();
    record.setText(text);
    record.setLength(static_cast<int32_t>(std::strlen(text)));
    recordsChanged(slot, index, 1, 1);
  };
  replace(5000, code);
  slot.flags = CommentsSuppressed;
  slot.topRecord = 40;
  EXPECT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
  expectSameRows(random, 20);

  const RecordPosition at = *LocateRecord(slot, 5000);
  SourceRecord* entries = at.block->entries();
  std::memmove(entries + at.entry, entries + at.entry + 1, sizeof(SourceRecord) * (at.block->count - at.entry - 1));
  --at.block->count;
  --slot.recordCount;
  recordsChanged(slot, 5000, 1, 0);
  slot.flags = CommentsSuppressed;
  slot.topRecord = 40;
  EXPECT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
  expectSameRows(random, 20);

  // Records 12 to 50 were code before; now they lie inside the comment, up to the first '//'.
  replace(10, opener);
  slot.flags = 0;
  slot.topRecord = 30;
  EXPECT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
  EXPECT_EQ(walkedRows(slot, 1)[0].firstComment, 1);
  slot.flags = CommentsSuppressed;
  slot.topRecord = 1;
  EXPECT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
  expectSameRows(random, 20);
}

TEST_F(RowMappingTest, ClassesFollowTheTabOptionAndTheCommentDelimiters)
{
  load({"/* a", "  b", "  c */", "d;", "\t  e"}, 5);
  slot.topRecord = 2;
  EXPECT_EQ(walkedRows(slot, 1)[0].firstComment, 1);
  // A profile gives C another comment start: what was a comment is code now.
  CommentDelimiters[8] = '#';
  CommentDelimiters[9] = ' ';
  EXPECT_EQ(walkedRows(slot, 5), plainRows(slot, 5));
  EXPECT_EQ(walkedRows(slot, 1)[0].firstComment, 0);
  resetCommentDelimiters();
  EXPECT_EQ(walkedRows(slot, 1)[0].firstComment, 1);
  UserSettings.tab = 1;
  slot.topRecord = 1;
  EXPECT_EQ(walkedRows(slot, 5), plainRows(slot, 5));
}

TEST_F(RowMappingTest, AViewOnTheSameRecordsSharesTheClassesAndSeesTheChangesReported)
{
  load({"/* a", "  b */", "c;", "d;"}, 5);
  resetViewSlots();
  int clients[2];
  ViewSlot& parent = ViewSlots[0];
  ViewSlot& expand = ViewSlots[1];
  parent = slot;
  parent.client = &clients[0];
  expand = ViewSlot{};
  expand.client = &clients[1];
  expand.firstBlock = slot.firstBlock;
  expand.recordCount = slot.recordCount;
  expand.language = slot.language;
  expand.topRecord = 3;
  ASSERT_EQ(walkedRows(parent, 4), plainRows(parent, 4));
  EXPECT_EQ(&recordClassesOf(expand), &recordClassesOf(parent));
  // A change reported through either view reaches the other's rows.
  static const char opener[] = "/* x";
  SourceRecord& record = LocateRecord(parent, 2)->record();
  record.setText(opener);
  record.setLength(4);
  recordsChanged(parent, 2, 1, 1);
  EXPECT_EQ(walkedRows(expand, 2), plainRows(expand, 2));
  EXPECT_EQ(walkedRows(expand, 2)[1].firstComment, 1);  // 'd;' lies inside the new comment
  resetViewSlots();
}

TEST_F(RowMappingTest, DisplayLineLooksNoFurtherThanItIsAsked)
{
  std::vector<std::string> records(200, "x;");
  load(records, 5);
  slot.set(RecordsHidden, true);
  slot.hiddenFrom = 4;
  slot.hiddenTo = 8;
  EXPECT_EQ(displayLine(slot, 50), 46);
  EXPECT_EQ(displayLine(slot, 50, 100), 46);
  // Beyond the rows walked the line is below them, never above its own.
  EXPECT_GE(displayLine(slot, 50, 10), slot.topRecord + 10);
  EXPECT_EQ(windowRowOfRecord(slot, 50, 10), std::nullopt);
  EXPECT_EQ(windowRowOfRecord(slot, 14, 10), 10);
}

TEST_F(RowMappingTest, AfterAnEditTheClassesAreCheckedOnlyAsFarAsTheWalkGoes)
{
  // A window's walk after an edit near the top of a long file must not look over every record
  // below it: typing in a file of millions of records would cost the whole file at every key.
  std::vector<std::string> records(20000, "x = 1;");
  load(records, 5);
  slot.topRecord = 19990;
  ASSERT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
  ASSERT_EQ(recordClassesOf(slot).validUpTo, 20000);

  static const char opener[] = "/* from here";
  static const char code[] = "y = 2;";
  const auto replace = [&](int32_t index, const char* text) {
    SourceRecord& record = LocateRecord(slot, index)->record();
    record.setText(text);
    record.setLength(static_cast<int32_t>(std::strlen(text)));
    recordsChanged(slot, index, 1, 1);
  };
  struct Case {
    const char* text;  // what record 100 becomes
    int firstCommentAtEnd;
  } const cases[] = {{code, 0}, {opener, 1}, {code, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    replace(100, c.text);
    slot.topRecord = 96;
    EXPECT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
    EXPECT_LE(recordClassesOf(slot).validUpTo, 96 + 12);
    // The records further down are still seen as the edit left them once a walk gets there.
    slot.topRecord = 19990;
    EXPECT_EQ(walkedRows(slot, 12), plainRows(slot, 12));
    EXPECT_EQ(walkedRows(slot, 1)[0].firstComment, c.firstCommentAtEnd);
  }
}

} // namespace
