// The comment classes a file's load works out on its threads are those a view works out by
// walking the records from the first: whatever part a comment opens or closes in, however
// many parts and threads, and still after an edit.

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "document/record_classifier.h"
#include "document/record_loader.h"
#include "document/replace_record.h"
#include "document/view_slot.h"
#include "language/language_tables.h"
#include "settings/user_settings.h"
#include "view/comment_classes.h"

namespace {

PieceReader stringReader(const std::string& bytes)
{
  return [&bytes](char* into, int64_t offset, int64_t length) -> int64_t {
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(bytes.size()) - offset));
    std::memcpy(into, bytes.data() + offset, static_cast<size_t>(n));
    return n;
  };
}

struct Classes {
  std::vector<bool> comment, openBefore, openAfter;
  bool operator==(const Classes&) const = default;
  // Shown a record a letter: c a comment record, o opened before it, a still open after it.
  friend void PrintTo(const Classes& c, std::ostream* out)
  {
    for (size_t i = 0; i < c.comment.size(); ++i)
      *out << (c.comment[i] ? "c" : "-") << (c.openBefore[i] ? "o" : "-") << (c.openAfter[i] ? "a " : "- ");
  }
};

Classes classesOf(const ViewSlot& slot)
{
  CommentClasses classes(slot, UserSettings.tab != 0);
  Classes out;
  for (int32_t i = 0; i < slot.recordCount; ++i) {
    out.comment.push_back(classes.isCommentRecord(i));
    out.openBefore.push_back(classes.openBefore(i));
    out.openAfter.push_back(classes.openAfter(i));
  }
  return out;
}

// The classes a view works out for the bytes by itself, from an index made on one thread.
Classes walkedClasses(const std::string& bytes, int language)
{
  ViewSlot& slot = ViewSlots[1];
  clearForNewView(slot);
  static char client;
  slot.client = &client;
  slot.language = language;
  EXPECT_TRUE(buildRecordIndex(bytes.data(), static_cast<int64_t>(bytes.size()), &slot.firstBlock, &slot.recordCount));
  const Classes walked = classesOf(slot);
  RecordBlock::freeChain(slot.firstBlock);
  clearForNewView(slot);
  return walked;
}

// The records with `fillers` copies of `filler` after each: a part a few hundred bytes long then
// holds records of its own, which its thread classifies.
std::string spread(const std::string& records, const std::string& filler, int fillers = 30)
{
  std::string out;
  size_t from = 0;
  while (from < records.size()) {
    size_t end = records.find('\n', from);
    end = end == std::string::npos ? records.size() : end + 1;
    out.append(records, from, end - from);
    for (int i = 0; i < fillers; ++i)
      out += filler;
    from = end;
  }
  return out;
}

class LoadedCommentClasses : public ::testing::Test {
protected:
  void SetUp() override
  {
    resetLanguageTables();
    resetUserSettings();
    resetViewSlots();
  }
  void TearDown() override
  {
    // An edit's new records live in the view's pool, which the loaded records do not hold.
    EditPoolBlock::freeChain(ViewSlots[0].editPool);
    ViewSlots[0].editPool = nullptr;
    loaded.release();
    resetViewSlots();
    releaseRecordClasses();
  }

  // Loads the bytes for a view in `language` into slot 0 as opening a file does.
  void load(const std::string& bytes, int language, int64_t partSize, int threads)
  {
    EditPoolBlock::freeChain(ViewSlots[0].editPool);
    ViewSlots[0].editPool = nullptr;
    loaded.release();
    releaseRecordClasses();
    const auto classifier = recordClassifierFor(language);
    ASSERT_NE(classifier, nullptr);
    ASSERT_EQ(loadRecords(static_cast<int64_t>(bytes.size()), stringReader(bytes), {partSize, 2, threads}, INT64_MAX,
                          &loaded, classifier.get()),
              LoadResult::Loaded);
    ViewSlot& slot = ViewSlots[0];
    clearForNewView(slot);
    static char client;
    slot.client = &client;
    loaded.giveTo(slot);
    slot.language = language;
  }

  LoadedRecords loaded;
};

TEST_F(LoadedCommentClasses, AreThoseOfTheWalkFromTheFirstRecordInEveryPart)
{
  struct Case {
    int language;
    std::string bytes;
  } const cases[] = {
      // A block comment that opens in one part and closes parts later, then one on a line.
      {5, "int a;\r\n/* opens\r\n  inside\r\n\r\n  more */ b = 1;\r\nc = 2; /* x */\r\n// line\r\nd;\r\n"},
      // Never closed: every part after it is entered open.
      {5, "x = 1;\r\n/* never closed\r\ny = 2;\r\nz = 3;\r\nw = 4;\r\n"},
      // Closed and opened again on the same records, LF and CR ends.
      {5, "a */ b /* c\nd\re */ f\n/**/ g\n/* h */ /* i\nj\n"},
      {3, "X := 1;\r\n{ opens\r\n  inside\r\n  ends } Y := 2;\r\n(* not Pascal's here *)\r\nZ;\r\n"},
      {4, "X = 1;\r\n/* opens\r\n inside\r\n ends */ Y = 2;\r\n"},
      {6, "C comment\r\n      X = 1\r\nc another\r\n* and another\r\n      Y = 2\r\n"},
      {1, "* comment\r\nL  DS 0H\r\n.* macro comment\r\n   MVC A,B  REMARK\r\n"},
      {2, "mov ax, 1 ; remark\r\n; comment\r\nint 21h\r\n"},
      {7, "a profile language has no comments /* x\r\nb\r\n"},
  };
  for (const Case& c : cases)
    for (const std::string& bytes : {c.bytes, spread(c.bytes, "  q = 1;\r\n"), spread(c.bytes, "\n", 300)}) {
      const Classes walked = walkedClasses(bytes, c.language);
      // Parts of a few bytes are all made at the join; longer ones by their threads.
      for (const int64_t partSize : {1, 7, 300, 700, 1500, 100000})
        for (const int threads : {1, 3}) {
          SCOPED_TRACE("language " + std::to_string(c.language) + ", parts of " + std::to_string(partSize) + ", " +
                       std::to_string(threads) + " threads: " + c.bytes);
          load(bytes, c.language, partSize, threads);
          // Every record's classes came with the load: nothing is left to work out.
          EXPECT_EQ(recordClassesOf(ViewSlots[0]).validUpTo, ViewSlots[0].recordCount);
          EXPECT_EQ(classesOf(ViewSlots[0]), walked);
        }
    }
}

TEST_F(LoadedCommentClasses, FollowAnEditAndAnotherRule)
{
  const std::string bytes = "a;\r\n/* opens\r\nb;\r\nc */ d;\r\ne;\r\n";
  load(bytes, 5, 3, 3);
  ViewSlot& slot = ViewSlots[0];
  // The record that opened the comment no longer does: the records after it are code again.
  ASSERT_TRUE(ReplaceRecord(1, *LocateRecord(slot, 1), "plain", 5, slot));
  EXPECT_EQ(classesOf(slot), walkedClasses("a;\r\nplain\r\nb;\r\nc */ d;\r\ne;\r\n", 5));
  // Classes made for C are not taken for a view that paints the records as Pascal.
  load(bytes, 5, 3, 3);
  slot.language = 3;
  EXPECT_EQ(classesOf(slot), walkedClasses(bytes, 3));
}

} // namespace
