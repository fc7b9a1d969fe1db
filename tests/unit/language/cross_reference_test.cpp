// Cross-reference: whole-word references judged on the first occurrence, the item texts and
// GoTo, on documents up to past the 16-bit record numbers.

#include <algorithm>
#include <cstring>

#include "language/cross_reference.h"
#include "language/record_parts.h"
#include "locate_fixture.h"

namespace {

// Both texts go in as data and length, label first, so the match can't depend on a terminating
// NUL.
bool references(const std::string& label, const std::string& record)
{
  return referencesLabel(label.data(), static_cast<int>(label.size()), record.data(), static_cast<int>(record.size()));
}

TEST(CrossReference, OnlyTheFirstOccurrenceIsJudgedAsAWholeWord)
{
  // A record is dropped when the first occurrence fails, even if a good one follows: in "BA = A"
  // the first A is the tail of BA. Letters, digits and "_" next to the label make it part of a
  // longer word, while "@" and "$" don't. Case matters.
  const struct {
    const char* label;
    const char* record;
    bool listed;
  } cases[] = {
      {"TOTAL", "TOTAL = TOTAL + 1", true}, {"TOTAL", "SUBTOTAL = 0", false}, {"TOTAL", "X = TOTAL2", false},
      {"TOTAL", "TOTAL", true},             {"TOTAL", "/* uses TOTAL */", true}, {"total", "TOTAL = 1", false},
      {"X", "CALL XA", false},              {"X", "CALL X", true},             {"A", "BA = A", false},
      {"T", "_T", false},                   {"T", "T_", false},                {"T", "T9", false},
      {"T", "@T$", true},                   {"T", "(T)", true},                {"TOTAL", "TOT", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(references(c.label, c.record), c.listed) << c.label << " in '" << c.record << "'";
}

TEST(CrossReference, ItemsShowTheWholeRecordNumberAndEightyCharacters)
{
  EXPECT_EQ(xrefItemText(12, "X = 1", 5), "00012 X = 1");
  EXPECT_EQ(xrefItemText(100000, "END", 3), "100000 END");
  // The record has 84 characters, so exactly "TAIL" falls off. The number is padded to five digits
  // and grows to six at 100000, not cut.
  const std::string longRecord = std::string(80, 'a') + "TAIL";
  EXPECT_EQ(xrefItemText(3, longRecord.data(), static_cast<int>(longRecord.size())), "00003 " + std::string(80, 'a'));
  EXPECT_EQ(xrefItemRecordNumber("00012 X = 1"), 12);
  EXPECT_EQ(xrefItemRecordNumber("100000 END"), 100000);
  EXPECT_EQ(xrefItemRecordNumber(""), std::nullopt);
  // The number has to start in the first character; a leading blank is not skipped.
  EXPECT_EQ(xrefItemRecordNumber(" 12"), std::nullopt);
}

TEST_F(LocateTest, CrossReferenceListsTheReferencingRecordsInOrder)
{
  ViewSlot& slot = open({"TOTAL = 0", "SUBTOTAL = 1", "X = TOTAL2", "/* uses TOTAL */", "", "PRINT TOTAL"});
  const XrefItems items = crossReferences(slot, "TOTAL", 5);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items.text(0), "00001 TOTAL = 0");
  EXPECT_EQ(items.text(1), "00004 /* uses TOTAL */");
  EXPECT_EQ(items.recordNumber(2), 6);
  EXPECT_EQ(items.bytes(2), "PRINT TOTAL");
  // The items keep their own copy: the list shows what the records held when it was made,
  // whatever becomes of the view's bytes while it is open.
  std::fill_n(slot.buffer, slot.fileSize, '#');
  EXPECT_EQ(items.text(0), "00001 TOTAL = 0");
  EXPECT_EQ(items.bytes(2), "PRINT TOTAL");
  // No usable label: nothing.
  EXPECT_TRUE(crossReferences(slot, "TOTAL", 0).empty());
  EXPECT_TRUE(crossReferences(slot, std::string(33, 'T').data(), 33).empty());

  EXPECT_TRUE(xrefGoTo(slot, 4));
  EXPECT_EQ(slot.topRecord, 4);
  EXPECT_FALSE(xrefGoTo(slot, 7));
  EXPECT_FALSE(xrefGoTo(slot, 0));
  EXPECT_EQ(slot.topRecord, 4);
}

TEST_F(LocateTest, CrossReferenceKeepsLargeRecordNumbersAndReportsProgress)
{
  std::vector<std::string> lines(100000, "CALL OTHER");
  lines[99999] = "CALL LAST";
  lines[65535] = "LAST = 1";
  ViewSlot& slot = open(lines);
  // On one thread the walk reports every so many records, each report further on.
  setRecordPartSizing(0, 1);
  int64_t reports = 0;
  int64_t lastDone = 0;
  const XrefItems items = crossReferences(slot, "LAST", 4, [&](int64_t done, int64_t total) {
    ++reports;
    EXPECT_GT(done, lastDone);
    EXPECT_EQ(total, 100000);
    lastDone = done;
    return true;
  });
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items.text(0), "65536 LAST = 1");
  EXPECT_EQ(items.recordNumber(1), 100000);
  EXPECT_EQ(items.text(1), "100000 CALL LAST");
  EXPECT_EQ(xrefItemRecordNumber(items.text(1)), 100000);
  EXPECT_GT(reports, 1);
  EXPECT_TRUE(xrefGoTo(slot, items.recordNumber(1)));
  EXPECT_EQ(slot.topRecord, 100000);

  // Work stopped by its progress gives what it had found, on one thread or on several.
  for (const int threads : {1, 4}) {
    setRecordPartSizing(0, threads);
    const XrefItems stopped = crossReferences(slot, "LAST", 4, [](int64_t, int64_t) { return false; });
    EXPECT_TRUE(stopped.empty()) << threads;
  }
  setRecordPartSizing(0, 0);
}

} // namespace
