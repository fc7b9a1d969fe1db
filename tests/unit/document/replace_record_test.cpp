/*
 * Checks that replacing one record by one or more lines keeps a document's index whole: order,
 * record counts, line ends, block splits and the pool that holds edited text. Most tests build a
 * document by hand in the first view slot with a chosen block size and fill, replace a record, and
 * read the records back, which also checks the counts. The file buffer must stay unwritten, so new
 * text goes to pool lines or, for many lines, to one packed copy. Other tests cover failures
 * without effect, text given in parts, views sharing a document and closing the gaps in a block.
 * The slots, the limits and the failure switch are global, so each test has to put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/record_classes.h"
#include "document/replace_record.h"
#include "document/view_slot.h"

namespace {

using Lines = std::vector<std::string>;

// Only its address is used, as a client pointer that is not null.
int dummyWindow;

// A view slot over records given as lines, in blocks of `capacity` entries filled `fill` each.
struct Document {
  // The slot is the global first one, so only one Document may exist at a time: both its
  // constructor and its destructor reset the slots.
  std::string buffer;
  ViewSlot& slot = ViewSlots[0];

  Document(const Lines& lines, int32_t capacity, int32_t fill)
  {
    resetViewSlots();
    // The text is complete before any pointer into it is taken, because appending could move the
    // string and leave the records pointing at the old place.
    for (const std::string& line : lines)
      buffer += line + "\r\n";
    slot.client = &dummyWindow;
    slot.buffer = buffer.data();
    slot.fileSize = static_cast<int64_t>(buffer.size());
    // Points at the pointer to be set next, first the slot's head and then each block's next, so
    // blocks are chained in file order with no special case for the first.
    RecordBlock** link = &slot.firstBlock;
    size_t pos = 0;
    for (size_t i = 0; i < lines.size();) {
      RecordBlock* block = RecordBlock::allocate(capacity);
      *link = block;
      link = &block->next;
      for (int32_t k = 0; k < fill && i < lines.size(); ++k, ++i) {
        SourceRecord& record = block->entries()[block->count++];
        record.setText(buffer.data() + pos);
        record.setLength(static_cast<int32_t>(lines[i].size()));
        record.setLineEnd(EndCrLf);
        pos += lines[i].size() + 2;
      }
    }
    slot.recordCount = static_cast<int32_t>(lines.size());
  }
  // The chains are reached through the slot, so they are freed before the slots are reset.
  ~Document()
  {
    RecordBlock::freeChain(slot.firstBlock);
    EditPoolBlock::freeChain(slot.editPool);
    releaseRecordClasses();
    resetViewSlots();
  }

  // Reads through LocateRecord, as the program does, and checks on the way that the index is
  // consistent: nothing lies past the last record, and the block counts add up to the slot's
  // record count.
  Lines records() const
  {
    Lines out;
    for (int i = 0; i < slot.recordCount; ++i) {
      auto p = LocateRecord(slot, i);
      EXPECT_TRUE(p.has_value()) << i;
      if (!p)
        break;
      out.emplace_back(p->record().text(), static_cast<size_t>(p->record().length()));
    }
    EXPECT_FALSE(LocateRecord(slot, slot.recordCount).has_value());
    int64_t sum = 0;
    for (const RecordBlock* b = slot.firstBlock; b != nullptr; b = b->next)
      sum += b->count;
    EXPECT_EQ(sum, slot.recordCount);
    return out;
  }

  int blocks() const
  {
    int n = 0;
    for (const RecordBlock* b = slot.firstBlock; b != nullptr; b = b->next)
      ++n;
    return n;
  }

  // Returns what ReplaceRecord returns and does not judge it, so tests of refusals can use it too.
  bool replace(int index, int lines, const std::string& text)
  {
    auto p = LocateRecord(slot, index);
    EXPECT_TRUE(p.has_value());
    return ReplaceRecord(lines, *p, text.data(), static_cast<int64_t>(text.size()), slot);
  }
};

Lines numbered(int n)
{
  Lines out;
  for (int i = 0; i < n; ++i)
    out.push_back("r" + std::to_string(i));
  return out;
}

TEST(ReplaceRecord, Cases)
{
  const std::string long300(300, 'x');
  const struct {
    const char* name;
    Lines file;
    int32_t capacity, fill;
    // The line count is a minimum and settles what a final line break means. "A\r\n" gives one
    // record for 1 line and a second, empty one for 2; "z" for 3 lines is filled up with two empty
    // records; "1\r\n2" for 1 line still gives two.
    int index, lines;
    std::string text;
    Lines expected;
    int blocks;
  } cases[] = {
      {"one line", {"a", "b", "c"}, 8, 8, 1, 1, "XY", {"a", "XY", "c"}, 1},
      {"trailing line break gives an empty record", {"a", "b"}, 8, 8, 0, 2, "A\r\n", {"A", "", "b"}, 1},
      {"one line ending in CR LF", {"a", "b"}, 8, 8, 0, 1, "A\r\n", {"A", "b"}, 1},
      {"three lines into a block with room", {"a", "b", "c"}, 8, 8, 1, 3, "1\r\n2\r\n3", {"a", "1", "2", "3", "c"}, 1},
      {"LF alone and CR alone end lines too", {"a"}, 8, 8, 0, 3, "1\n2\r3", {"1", "2", "3"}, 1},
      {"missing lines become empty", {"a"}, 8, 8, 0, 3, "z", {"z", "", ""}, 1},
      {"text past the line count is kept", {"a"}, 8, 8, 0, 1, "1\r\n2", {"1", "2"}, 1},
      {"full block splits, record in the lower half", numbered(8), 8, 8, 1, 3, "A\r\nB\r\nC",
       {"r0", "A", "B", "C", "r2", "r3", "r4", "r5", "r6", "r7"}, 2},
      {"full block splits, record in the upper half", numbered(8), 8, 8, 6, 2, "A\r\nB",
       {"r0", "r1", "r2", "r3", "r4", "r5", "A", "B", "r7"}, 2},
      {"full block splits, record first of the upper half", numbered(8), 8, 8, 4, 2, "A\r\nB",
       {"r0", "r1", "r2", "r3", "A", "B", "r5", "r6", "r7"}, 2},
      {"full block splits in the middle of a chain", numbered(12), 8, 4, 5, 2, "A\r\nB",
       {"r0", "r1", "r2", "r3", "r4", "A", "B", "r6", "r7", "r8", "r9", "r10", "r11"}, 3},
      {"a line over 256 bytes goes on in the next record", {"a", "b"}, 8, 8, 0, 1, long300,
       {std::string(256, 'x'), std::string(44, 'x'), "b"}, 1},
  };
  // Where a full block of 8 splits, the halves are records 0 to 3 and 4 to 7, so indexes 1, 6 and
  // 4 try the lower half, the upper half and the border between them.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc(c.file, c.capacity, c.fill);
    ASSERT_TRUE(doc.replace(c.index, c.lines, c.text));
    EXPECT_EQ(doc.records(), c.expected);
    EXPECT_EQ(doc.blocks(), c.blocks);
  }
}

TEST(ReplaceRecord, NewRecordsLiveInPoolLinesEndedByCrLf)
{
  Document doc({"a", "b"}, 8, 8);
  ASSERT_TRUE(doc.replace(0, 2, "xy\r\nz"));
  for (int i = 0; i < 2; ++i) {
    const SourceRecord& r = LocateRecord(doc.slot, i)->record();
    EXPECT_EQ(r.recordFlags(), RecordInEditPool);
    // The line split off takes the file's usual end; the last ends as the replaced record did.
    EXPECT_EQ(r.lineEnd(), i == 0 ? EndUsual : EndCrLf);
    // Pool lines carry CR LF right after the text, so the two bytes past the record's length can
    // be read here.
    EXPECT_EQ(std::string(r.text() + r.length(), 2), "\r\n");
    EXPECT_FALSE(r.text() >= doc.buffer.data() && r.text() < doc.buffer.data() + doc.buffer.size());
  }
  EXPECT_EQ(doc.slot.editPool->used, 2);
  EXPECT_EQ(std::string(doc.buffer), "a\r\nb\r\n");  // the file buffer is never written
}

TEST(ReplaceRecord, SecondEditOfARecordReusesItsPoolLine)
{
  // The first edit moves the record into a pool line. The second writes over that line, so the
  // address and the pool's use stay the same and repeated typing in one record does not use up the
  // pool.
  Document doc({"a", "b"}, 8, 8);
  ASSERT_TRUE(doc.replace(1, 1, "first"));
  const char* line = LocateRecord(doc.slot, 1)->record().text();
  ASSERT_TRUE(doc.replace(1, 1, "second"));
  EXPECT_EQ(LocateRecord(doc.slot, 1)->record().text(), line);
  EXPECT_EQ(doc.slot.editPool->used, 1);
  EXPECT_EQ(doc.records(), (Lines{"a", "second"}));
}

TEST(ReplaceRecord, PoolBlocksAreAppendedWhenNoneHasRoom)
{
  // A record block of 200 entries has room for the final 60 - 1 + 70 = 129 records, so only the
  // pool has to grow.
  Document doc({"a"}, 200, 1);
  ASSERT_TRUE(doc.replace(0, 60, std::string()));
  ASSERT_TRUE(doc.replace(10, 70, std::string("q")));  // 60 + 70 lines: two more pool blocks
  int pools = 0;
  for (EditPoolBlock* p = doc.slot.editPool; p != nullptr; p = p->next)
    ++pools;
  EXPECT_EQ(pools, 3);
  EXPECT_EQ(doc.slot.recordCount, 129);
  EXPECT_EQ(doc.records()[10], "q");
}

TEST(ReplaceRecord, FailuresLeaveTheIndexAsItWas)
{
  // The record and memory limits are checked before anything is allocated: with no allocation
  // let succeed, a refusal still names them.
  const struct {
    // A count of 0 makes the first allocation fail and 1 lets only the first succeed; -1 turns a
    // limit or the failure off. In the first case 8 - 1 + 5 = 12 records would be one more than
    // the 11 allowed. With 300 lines the text goes to a packed copy, so the failure strikes there
    // and not at a pool block.
    const char* name;
    int succeedingAllocations;
    int64_t mostRecords, memory;
    int lines;
    ReplaceFailure why;
  } cases[] = {
      {"more records than a document may hold", 0, 11, -1, 5, ReplaceFailure::TooManyRecords},
      {"more memory than the system leaves", 0, -1, 100, 5, ReplaceFailure::NoMemory},
      {"more packed text than the system leaves", 0, -1, 2000, 300, ReplaceFailure::NoMemory},
      {"no memory for the new block", 0, -1, -1, 2, ReplaceFailure::NoMemory},
      {"no memory for a pool block", 1, -1, -1, 2, ReplaceFailure::NoMemory},
      {"no memory for the packed text", 1, -1, -1, 300, ReplaceFailure::NoMemory},
      {"no lines", -1, -1, -1, 0, ReplaceFailure::BadArguments},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The block is full, so a replacement by more lines needs a new block before it needs pool
    // room.
    Document doc(numbered(8), 8, 8);
    failReplaceAllocation(c.succeedingAllocations);
    setReplaceLimits(c.mostRecords, c.memory);
    std::string text;
    for (int i = 0; i < c.lines; ++i)
      text += "n\r\n";
    EXPECT_FALSE(doc.replace(3, c.lines, text));
    // Switched off before the checks, so that a failed expectation or the next case does not run
    // with these limits.
    failReplaceAllocation(-1);
    setReplaceLimits(-1, -1);
    EXPECT_EQ(lastReplaceFailure(), c.why);
    // The refused edit leaves the old records, the one block and an empty pool: a block obtained
    // before the later failure must not remain in the chain.
    EXPECT_EQ(doc.records(), numbered(8));
    EXPECT_EQ(doc.blocks(), 1);
    EXPECT_EQ(doc.slot.editPool, nullptr);
  }
  // At the limit exactly the records still fit.
  Document doc(numbered(8), 8, 8);
  // 8 - 1 + 5 = 12, so the limit itself is allowed and only a count above it is refused.
  setReplaceLimits(12, -1);
  EXPECT_TRUE(doc.replace(3, 5, "a\r\nb\r\nc\r\nd\r\ne"));
  setReplaceLimits(-1, -1);
  EXPECT_EQ(doc.slot.recordCount, 12);
}

TEST(ReplaceRecord, MoreLinesThanHalfABlockGoToABlockOfTheirOwn)
{
  // 5 lines into a full block of 8, and 300 (packed) into one of 4 holding 4: the records the
  // block held after the replaced one follow the new ones, and a later Enter still finds room.
  for (const int lines : {5, 300}) {
    SCOPED_TRACE(lines);
    Document doc(numbered(8), 8, 8);
    std::string text;
    Lines expected = {"r0", "r1", "r2"};
    for (int i = 0; i < lines; ++i) {
      // Line breaks go between lines and not after the last, so the text has exactly as many lines
      // as are asked for.
      text += (i > 0 ? "\r\n" : "") + std::string("n") + std::to_string(i);
      expected.push_back("n" + std::to_string(i));
    }
    for (int i = 4; i < 8; ++i)
      expected.push_back("r" + std::to_string(i));
    ASSERT_TRUE(doc.replace(3, lines, text));
    EXPECT_EQ(doc.records(), expected);
    EXPECT_EQ(doc.blocks(), 2);
    // The record after the new lines is the old "r4", at index 8 in the run with 5 lines. One more
    // record must fit into the second block, so the number of blocks stays 2.
    ASSERT_TRUE(doc.replace(lines + 3, 2, "x\r\ny"));
    expected[static_cast<size_t>(lines) + 3] = "x";
    expected.insert(expected.begin() + lines + 4, "y");
    EXPECT_EQ(doc.records(), expected);
    EXPECT_EQ(doc.blocks(), 2);
  }
}

TEST(ReplaceRecord, ManyLinesFillTheEmptyBlocksADeletionLeft)
{
  // Blocks of 8 holding 4 each, the second emptied: 8 lines at the second record take the rest
  // of the first block and the empty one, and no new block is made.
  Document doc(numbered(12), 8, 4);
  RecordBlock* second = doc.slot.firstBlock->next;
  // Empties the block by hand, as a deletion would; the slot's count must drop with it, and the
  // index must be told, or remembered positions could be out of date.
  second->count = 0;
  doc.slot.recordCount = 8;
  noteRecordIndexChanged();
  ASSERT_TRUE(doc.replace(1, 8, "n0\r\nn1\r\nn2\r\nn3\r\nn4\r\nn5\r\nn6\r\nn7"));
  EXPECT_EQ(doc.records(), (Lines{"r0", "n0", "n1", "n2", "n3", "n4", "n5", "n6", "n7", "r2", "r3", "r8", "r9",
                                  "r10", "r11"}));
  EXPECT_EQ(doc.blocks(), 3);
  // The first block fills up with r0 and n0 to n6; n7, r2 and r3 go to the emptied one, which
  // makes 3. The third block is not touched.
  EXPECT_EQ(second->count, 3);
}

TEST(ReplaceRecord, ManyRecordsShareOnePackedPieceOfThePool)
{
  // More records than a few pool blocks hold point into one copy of the text, not a pool line
  // each; the file buffer is still never written, and such a record edited again gets a line.
  Document doc({"a", "b"}, 8, 8);
  std::string text;
  Lines expected;
  for (int i = 0; i < 1000; ++i) {
    const std::string line = i == 500 ? std::string(300, 'L') : "p" + std::to_string(i);
    text += line + "\r\n";
    if (i == 500) {
      expected.push_back(std::string(256, 'L'));
      expected.push_back(std::string(44, 'L'));
    } else {
      expected.push_back(line);
    }
  }
  ASSERT_TRUE(doc.replace(0, 1000, text));
  expected.push_back("b");
  EXPECT_EQ(doc.records(), expected);
  ASSERT_NE(doc.slot.editPool, nullptr);
  // A capacity of 0 marks a pool block that holds packed text and has no lines to give out.
  EXPECT_EQ(doc.slot.editPool->capacity, 0);
  EXPECT_EQ(doc.slot.editPool->next, nullptr);
  const SourceRecord& cut = LocateRecord(doc.slot, 500)->record();
  // Packed records lack the pool line flag. That is what makes a later edit take a line of its own
  // and not write into the shared text, where the neighbours lie; "p6" below shows that they are
  // unharmed.
  EXPECT_EQ(cut.recordFlags(), 0);
  EXPECT_EQ(cut.lineEnd(), EndCut);
  EXPECT_EQ(LocateRecord(doc.slot, 501)->record().lineEnd(), EndUsual);
  ASSERT_TRUE(doc.replace(7, 1, "again"));
  EXPECT_EQ(LocateRecord(doc.slot, 7)->record().recordFlags(), RecordInEditPool);
  EXPECT_EQ(doc.records()[7], "again");
  EXPECT_EQ(doc.records()[6], "p6");
  EXPECT_EQ(std::string(doc.buffer), "a\r\nb\r\n");
}

TEST(ReplaceRecordParts, LinesRunAcrossParts)
{
  const std::string long300(300, 'x');
  // Parts are read as one text, so a border between them must not end a line, a CR LF pair or a
  // count towards 256 bytes. With pasted breaks the byte after a CR is dropped whatever it is:
  // "a\r" and "Xb\rYc" lose X and Y and give a, b and c.
  const struct {
    const char* name;
    std::vector<std::string> parts;
    LineBreaks breaks;
    Lines expected;
  } cases[] = {
      {"CR LF split between parts", {"a\r", "\nb"}, LineBreaks::Any, {"a", "b", "z"}},
      {"a line over 256 bytes across parts", {long300.substr(0, 100), long300.substr(100)}, LineBreaks::Any,
       {std::string(256, 'x'), std::string(44, 'x'), "z"}},
      {"256 bytes, then a line end in the next part", {std::string(256, 'y'), "\r\nq"}, LineBreaks::Any,
       {std::string(256, 'y'), "q", "z"}},
      {"pasted: the byte after a CR is its LF whatever it is", {"a\r", "Xb\rYc"}, LineBreaks::Pasted,
       {"a", "b", "c", "z"}},
      {"pasted: a text ending in CR and its LF adds no record", {"a\r\n", "b\r\n"}, LineBreaks::Pasted,
       {"a", "b", "z"}},
      {"empty parts", {"", "a", "", "\r\n", ""}, LineBreaks::Any, {"a", "z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Document doc({"old", "z"}, 8, 8);
    // The views only refer to the strings in the case table, which outlive the call.
    std::vector<std::string_view> views(c.parts.begin(), c.parts.end());
    ASSERT_TRUE(ReplaceRecordParts(1, *LocateRecord(doc.slot, 0), views.data(), static_cast<int>(views.size()),
                                   c.breaks, doc.slot));
    EXPECT_EQ(doc.records(), c.expected);
  }
}

TEST(ReplaceRecord, ReportsTheChangedRecords)
{
  Document doc({"a", "b", "c"}, 8, 8);
  RecordClasses& classes = recordClassesOf(doc.slot);
  classes.reset({}, doc.slot.firstBlock, doc.slot.recordCount);
  // Marks the three records as classified, so that a cleared mark after the edit can only come
  // from the replacement.
  classes.entries.assign(3, ClassValid);
  classes.validUpTo = 3;
  ASSERT_TRUE(doc.replace(1, 2, "x\r\ny"));
  RecordClasses& after = recordClassesOf(doc.slot);
  // One record became two, so the entries grow from 3 to 4. The record before the edit keeps its
  // mark; both new ones lose theirs and have to be classified again.
  ASSERT_EQ(after.entries.size(), 4u);
  EXPECT_EQ(after.entries[0], ClassValid);
  EXPECT_EQ(after.entries[1] & ClassValid, 0);
  EXPECT_EQ(after.entries[2] & ClassValid, 0);
}

TEST(ReplaceRecord, CutPiecesKeepTheirContinuation)
{
  Document doc({"a", "b"}, 8, 8);
  // EndCut says that the line goes on in the next record. After the edit this must hold for the
  // last new record, the one now before "b", while the first ends a line of its own.
  LocateRecord(doc.slot, 0)->record().setLineEnd(EndCut);
  ASSERT_TRUE(doc.replace(0, 2, "x\r\ny"));
  EXPECT_EQ(LocateRecord(doc.slot, 0)->record().lineEnd(), EndUsual);
  EXPECT_EQ(LocateRecord(doc.slot, 1)->record().lineEnd(), EndCut);
}

TEST(ReplaceRecord, AnExpandViewEditsItsParentsDocument)
{
  Document doc({"a", "b"}, 8, 8);
  static int expandWindow;
  ViewSlot& expand = ViewSlots[1];
  expand.client = &expandWindow;
  // Builds the expand view by hand: it borrows the parent's buffer and blocks but has its own
  // record count, which an edit through either view must keep in step.
  expand.buffer = doc.slot.buffer;
  expand.firstBlock = doc.slot.firstBlock;
  expand.recordCount = doc.slot.recordCount;
  expand.flags = ExpandView;
  ASSERT_TRUE(ReplaceRecord(2, *LocateRecord(expand, 0), "x\r\ny", 4, expand));
  // The pool lines belong to the parent, which frees them; both views count the new record.
  EXPECT_EQ(expand.editPool, nullptr);
  ASSERT_NE(doc.slot.editPool, nullptr);
  EXPECT_EQ(doc.slot.editPool->used, 2);
  EXPECT_EQ(expand.recordCount, 3);
  EXPECT_EQ(doc.records(), (Lines{"x", "y", "b"}));
  // Takes the second slot out of use again before the parent's document is freed.
  expand.client = nullptr;
}

TEST(CompactBlock, MovesLiveEntriesDownInOrder)
{
  RecordBlock* block = RecordBlock::allocate(6);
  // A null text marks a deleted entry. The count is that of the live entries, 3, and not the last
  // position used, so compaction has to look through the whole capacity to reach "c" in the sixth
  // entry.
  const char* texts[] = {"a", nullptr, "b", nullptr, nullptr, "c"};
  for (int i = 0; i < 6; ++i)
    block->entries()[i].setText(texts[i]);
  block->count = 3;
  CompactBlock(*block);
  const char* expected[] = {"a", "b", "c", nullptr, nullptr, nullptr};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(block->entries()[i].text(), expected[i]) << i;
  std::free(block);
}

TEST(CompactBlock, ReplaceClosesUpTheGapsADeletionLeft)
{
  // A deletion nulls its entries and marks the block; the next replace that needs room closes
  // the block up first, so the new lines land in order.
  Document doc({"a", "b", "c", "d"}, 8, 4);
  // Gives the block the state a deletion leaves: entries a, null, c, d with a count of 3. The
  // record replaced comes before the gap, so its own entry does not move when the block is closed
  // up.
  RecordBlock* block = doc.slot.firstBlock;
  block->entries()[1].setText(nullptr);
  block->count = 3;
  block->hasGaps = 1;
  doc.slot.recordCount = 3;
  auto first = LocateRecord(doc.slot, 0);
  ASSERT_TRUE(first);
  ASSERT_TRUE(ReplaceRecord(2, *first, "x\r\ny", 4, doc.slot));
  EXPECT_EQ(doc.records(), (Lines{"x", "y", "c", "d"}));
  // The mark is cleared once the entries are together again, so the block is not taken for one
  // with gaps later.
  EXPECT_EQ(block->hasGaps, 0);
}

TEST(LocateRecord, LongChainsAfterManySplits)
{
  // Many splits make a long chain; every record is still found where it is.
  Document doc({"s"}, 16, 16);
  // Each round replaces the last record, "s", by a new "e" record and another "s". The chain grows
  // by one record at its end, 401 in all, and blocks of 16 keep filling up and making way for new
  // ones.
  for (int i = 0; i < 400; ++i)
    ASSERT_TRUE(doc.replace(i, 2, "e" + std::to_string(i) + "\r\ns"));
  EXPECT_GT(doc.blocks(), 20);
  const Lines records = doc.records();
  ASSERT_EQ(records.size(), 401u);
  for (int i = 0; i < 400; ++i)
    ASSERT_EQ(records[static_cast<size_t>(i)], "e" + std::to_string(i));
  // There and back: the block and entry found for index 377 must give 377 again, even deep in a
  // chain that splits have built.
  EXPECT_EQ(recordIndexOf(doc.slot.firstBlock, LocateRecord(doc.slot, 377)->block, LocateRecord(doc.slot, 377)->entry),
            377);
}

} // namespace
