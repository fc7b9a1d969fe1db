// The cross-reference list's items kept in segments: every item is found by its index with its
// own number and bytes, whichever segment holds it and however the lists were joined.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "language/xref_items.h"

namespace {

struct Expected {
  int32_t recordNumber;
  std::string bytes;
};

class XrefItemsTest : public ::testing::Test {
protected:
  void TearDown() override { XrefItems::setSegmentBytes(0); }
};

// Lists as the searches of several parts give them, some with no items, joined in order.
TEST_F(XrefItemsTest, EveryIndexFindsItsItemAcrossSegmentsAndJoins)
{
  // Items of 1 to 100 bytes (cut to 80), with the lengths of the parts' lists.
  // One list long enough to pass from a first segment to larger ones at the default sizes.
  const std::vector<size_t> partSizes = {3, 0, 1, 5, 0, 0, 4, 300, 2};
  // Segments of at most these many bytes; 0 keeps one segment a list.
  for (const size_t segmentBytes : {size_t{0}, size_t{1}, size_t{7}, size_t{80}, size_t{120}}) {
    SCOPED_TRACE("segments of " + std::to_string(segmentBytes) + " bytes");
    XrefItems::setSegmentBytes(segmentBytes);
    XrefItems items;
    std::vector<Expected> expected;
    int32_t number = 1;
    for (const size_t size : partSizes) {
      XrefItems part;
      for (size_t i = 0; i < size; ++i, number += 3) {
        const int length = (number * 37) % 100 + 1;
        std::string record(static_cast<size_t>(length), static_cast<char>('a' + number % 26));
        record[0] = static_cast<char>('0' + number % 10);
        part.add(number, record.data(), length);
        expected.push_back({number, record.substr(0, XrefRecordCharacters)});
      }
      items.append(std::move(part));
      EXPECT_TRUE(part.empty());
    }
    ASSERT_EQ(items.size(), expected.size());
    EXPECT_FALSE(items.empty());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      EXPECT_EQ(items.recordNumber(i), expected[i].recordNumber);
      EXPECT_EQ(items.bytes(i), expected[i].bytes);
      EXPECT_EQ(items.text(i), xrefItemText(expected[i].recordNumber, expected[i].bytes.data(),
                                            static_cast<int>(expected[i].bytes.size())));
    }
  }
}

TEST_F(XrefItemsTest, EmptyListsJoinedStayEmpty)
{
  XrefItems items;
  items.append(XrefItems());
  EXPECT_TRUE(items.empty());
  EXPECT_EQ(items.size(), 0u);
  XrefItems one;
  one.add(100000, "END", 3);
  items.append(XrefItems());
  items.append(std::move(one));
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items.text(0), "100000 END");
}

} // namespace
