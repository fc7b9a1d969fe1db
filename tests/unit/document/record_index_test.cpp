/*
 * Checks how a file's bytes are cut into records and how records are found again in the chain of
 * blocks that holds them. The splitting tests pass bytes to buildRecordIndex through a small owner
 * of the chain and compare the record texts, the kinds of line end and the block sizes. The later
 * tests go from index to block entry with LocateRecord and back with recordIndexOf, on chains
 * built from files or by hand. Whoever changes a chain by hand must call noteRecordIndexChanged
 * before asking for indexes again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/record_index.h"

namespace {

// Owns one chain of blocks. Use a fresh one for each build, since a second build would overwrite
// the pointer to the first chain. The records point into the file's bytes and hold no text of
// their own.
struct Index {
  RecordBlock* first = nullptr;
  int32_t count = 0;
  ~Index() { RecordBlock::freeChain(first); }

  std::vector<std::string> records() const
  {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      auto p = LocateRecord(first, i);
      out.emplace_back(p->record().text(), static_cast<size_t>(p->record().length()));
    }
    return out;
  }
};

// The texts are copied out before returning, because callers may pass a temporary string. After
// that only counts, line ends and block sizes may be read from the index, unless the string still
// lives.
std::vector<std::string> split(const std::string& file, Index& index)
{
  EXPECT_TRUE(buildRecordIndex(file.data(), static_cast<int64_t>(file.size()), &index.first, &index.count));
  return index.records();
}

TEST(SplitIntoRecords, LineEnds)
{
  using V = std::vector<std::string>;
  // A line end at the end of the file opens no further record. CR LF is one end only in that
  // order: in "x\r\r\ny" the first CR ends "x" and the pair ends an empty line, while in "x\n\ry"
  // LF and CR are two ends.
  const struct {
    std::string file;
    V records;
  } cases[] = {
      {"ab\r\ncd\r\n", V{"ab", "cd"}},
      {"ab\rcd\r", V{"ab", "cd"}},
      {"ab\ncd\n", V{"ab", "cd"}},
      {"ab\r\n\r\ncd", V{"ab", "", "cd"}},
      {"\n\n", V{"", ""}},
      {"x\r\r\ny", V{"x", "", "y"}},
      {"x\n\ry", V{"x", "", "y"}},
      {"last", V{"last"}},
      {"\r", V{""}},
  };
  for (const auto& c : cases) {
    Index index;
    EXPECT_EQ(split(c.file, index), c.records) << testing::PrintToString(c.file);
  }
}

TEST(SplitIntoRecords, LongLinesLoseNoByte)
{
  Index index;
  // A record holds at most 256 bytes, so 600 bytes become 256 + 256 + 88, and "next" is the fourth
  // record.
  const std::string line(600, 'x');
  const auto records = split(line + "\r\nnext\r\n", index);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].size(), 256u);
  EXPECT_EQ(records[1].size(), 256u);
  EXPECT_EQ(records[2].size(), 88u);
  EXPECT_EQ(records[0] + records[1] + records[2], line);
  EXPECT_EQ(records[3], "next");

  // A line of exactly 256 bytes is one record, with no empty record after it.
  Index exact;
  EXPECT_EQ(split(std::string(256, 'y') + "\r\nz", exact), (std::vector<std::string>{std::string(256, 'y'), "z"}));
  // A last line without a line end that is longer than a record.
  Index tail;
  const auto tailRecords = split(std::string(300, 'q'), tail);
  ASSERT_EQ(tailRecords.size(), 2u);
  EXPECT_EQ(tailRecords[1].size(), 44u);
}

TEST(SplitIntoRecords, EmptyFileHasNoBlock)
{
  // An empty file succeeds with no block at all, so lookups have to accept a null chain.
  Index index;
  EXPECT_TRUE(buildRecordIndex("", 0, &index.first, &index.count));
  EXPECT_EQ(index.first, nullptr);
  EXPECT_EQ(index.count, 0);
  EXPECT_FALSE(LocateRecord(index.first, 0));
}

TEST(SplitIntoRecords, MoreLinesThanTheFirstBlockHolds)
{
  // 3000 empty CR LF lines: 6000 bytes give a first block of 6000/40 + 1024 = 1174 entries.
  std::string file;
  for (int i = 0; i < 3000; ++i)
    file += "\r\n";
  file += "end";
  Index index;
  const auto records = split(file, index);
  ASSERT_EQ(index.count, 3001);
  EXPECT_EQ(index.first->capacity, 1174);
  EXPECT_EQ(index.first->count, 1174);
  ASSERT_NE(index.first->next, nullptr);
  EXPECT_EQ(records.back(), "end");
  // Index 1174 is the first record past the first block, so this lookup crosses into the second.
  EXPECT_EQ(records[1174], "");
  // A block that fills exactly at a lone CR does not swallow the byte after it.
  std::string lone;
  for (int i = 0; i < 1025; ++i)
    lone += "\r";
  lone += "AB";
  Index crOnly;
  const auto crRecords = split(lone, crOnly);
  ASSERT_EQ(crOnly.count, 1026);
  EXPECT_EQ(crRecords.back(), "AB");
}

TEST(SplitIntoRecords, EachRecordKeepsHowItEnded)
{
  using E = std::vector<int>;
  // The end belongs to the last piece of a line; earlier pieces are marked EndCut. So 257 bytes
  // give EndCut and EndNone, while 256 bytes and an LF give a single EndLf, as nothing was cut.
  const struct {
    std::string file;
    E ends;
  } cases[] = {
      {"a\r\nb\rc\nd", E{EndCrLf, EndCr, EndLf, EndNone}},
      {"\r\r\n\n", E{EndCr, EndCrLf, EndLf}},
      {std::string(256, 'x') + "\n", E{EndLf}},
      {std::string(256, 'x'), E{EndNone}},
      {std::string(257, 'x'), E{EndCut, EndNone}},
      {std::string(600, 'x') + "\r\n", E{EndCut, EndCut, EndCrLf}},
  };
  for (const auto& c : cases) {
    Index index;
    split(c.file, index);
    E ends;
    for (int i = 0; i < index.count; ++i)
      ends.push_back(LocateRecord(index.first, i)->record().lineEnd());
    EXPECT_EQ(ends, c.ends) << c.file.size();
  }
}

TEST(LocateRecord, WalksTheBlocks)
{
  // The 2000 lines take 8890 bytes, which gives a first block of 8890/40 + 1024 = 1246 entries;
  // record 1999 must therefore lie in a later block.
  std::string file;
  for (int i = 0; i < 2000; ++i)
    file += std::to_string(i) + "\n";
  Index index;
  split(file, index);
  EXPECT_FALSE(LocateRecord(index.first, -1));
  EXPECT_FALSE(LocateRecord(index.first, 2000));
  const auto last = LocateRecord(index.first, 1999);
  ASSERT_TRUE(last);
  EXPECT_EQ(std::string(last->record().text(), last->record().length()), "1999");
  EXPECT_NE(last->block, index.first);
}

// A chain of many blocks of different sizes, some empty, as record replacement leaves one.
struct Chain {
  std::vector<RecordBlock*> blocks;  // in chain order
  std::string text = "x";

  // Entries share one text of a single byte, as only positions matter here. Each block gets two
  // entries more than it uses, so a test can raise a count without allocating.
  explicit Chain(const std::vector<int32_t>& counts)
  {
    for (const int32_t count : counts) {
      RecordBlock* block = RecordBlock::allocate(count + 2);
      for (int32_t e = 0; e < count; ++e)
        block->entries()[e] = SourceRecord(text.data(), 1, 0, EndLf);
      block->count = count;
      if (!blocks.empty())
        blocks.back()->next = block;
      blocks.push_back(block);
    }
    noteRecordIndexChanged();
  }
  ~Chain() { RecordBlock::freeChain(blocks.front()); }

  // Every record's index and every block's start, empty blocks included, as recordIndexOf gives
  // them, against LocateRecord and the counts.
  void expectIndexesAgree() const
  {
    // An empty block starts where the next one with records does. LocateRecord has to step over
    // it, and recordIndexOf must turn the found block and entry back into the same index.
    RecordBlock* first = blocks.front();
    int64_t start = 0;
    for (size_t k = 0; k < blocks.size(); ++k) {
      EXPECT_EQ(recordIndexOf(first, blocks[k], 0), start) << "block " << k;
      start += blocks[k]->count;
    }
    for (int64_t i = 0; i < start; ++i) {
      const auto at = LocateRecord(first, i);
      ASSERT_TRUE(at) << i;
      ASSERT_EQ(recordIndexOf(first, at->block, at->entry), i);
    }
  }
};

TEST(RecordIndexOf, AgreesWithLocateRecordOnALongChain)
{
  // Every fifth block is empty, the first included; the others hold 1 to 23 records, for example
  // block 1 holds 37 % 23 + 1 = 15.
  std::vector<int32_t> counts;
  for (int k = 0; k < 60; ++k)
    counts.push_back(k % 5 == 0 ? 0 : (k * 37) % 23 + 1);
  Chain chain(counts);
  chain.expectIndexesAgree();
  RecordBlock* stranger = RecordBlock::allocate(1);
  EXPECT_EQ(recordIndexOf(chain.blocks.front(), stranger, 0), -1);
  RecordBlock::freeChain(stranger);

  // A block's count changes and another leaves the chain: once told, the indexes follow.
  chain.blocks[30]->count = 1;
  // Block 30 was empty, so its new count moves later starts up by one. Block 40 is empty as well,
  // so taking it out moves none, but it must no longer be found.
  RecordBlock* gone = chain.blocks[40];
  chain.blocks[39]->next = gone->next;
  // Without this, freeing the removed block would free the rest of the chain with it.
  gone->next = nullptr;
  chain.blocks.erase(chain.blocks.begin() + 40);
  noteRecordIndexChanged();
  EXPECT_EQ(recordIndexOf(chain.blocks.front(), gone, 0), -1);
  chain.expectIndexesAgree();
  RecordBlock::freeChain(gone);
}

} // namespace
