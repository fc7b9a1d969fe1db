#include <gtest/gtest.h>

#include <optional>

#include "document/view_slot.h"
#include "document/watched_record.h"

namespace {

struct Change {
  const char* what;
  int32_t first, removed, inserted;
  std::optional<int32_t> after;  // the watched record 4's index after the change
};

// Record index 4 of a ten-record document, through every kind of change around it.
TEST(WatchedRecord, FollowsItsRecordThroughChangesAroundIt)
{
  const Change changes[] = {
      {"a record above split in three", 1, 1, 3, 6},
      {"two records above deleted", 0, 2, 0, 2},
      {"records below changed", 5, 3, 1, 4},
      {"the record itself retyped", 4, 1, 1, 4},
      {"the record itself split", 4, 1, 2, 4},
      {"the record deleted with others", 3, 3, 0, std::nullopt},
      {"the record deleted alone", 4, 1, 0, std::nullopt},
      {"the record inside a replaced run, not its first", 2, 3, 1, std::nullopt},
  };
  RecordBlock* block = RecordBlock::allocate(16);
  ASSERT_NE(block, nullptr);
  char bytes[4] = {};
  ViewSlot slot{};
  slot.firstBlock = block;
  slot.buffer = bytes;
  slot.recordCount = 10;
  ViewSlot other{};
  char otherBytes[4] = {};
  other.buffer = otherBytes;
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    WatchedRecord record(slot, 4);
    // Another document's changes leave it alone.
    WatchedRecord::followChange(other, 0, 5, 0);
    EXPECT_EQ(record.index(), std::optional<int32_t>(4));
    WatchedRecord::followChange(slot, change.first, change.removed, change.inserted);
    EXPECT_EQ(record.index(), change.after);
  }
  // A record the document does not have is none from the start.
  EXPECT_EQ(WatchedRecord(slot, 10).index(), std::nullopt);
  RecordBlock::freeChain(block);
}

} // namespace
