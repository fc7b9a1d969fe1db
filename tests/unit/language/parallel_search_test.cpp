// Locate and the cross-reference walk a large view in parts on several threads, and both
// search records that lie one after the other in the file's bytes as one run; what they find
// is what one walk from the top, record by record, finds: the first hit in record order, hidden
// and suppressed records passed over, the search resumed after the last find.

#include "locate_fixture.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "document/replace_record.h"
#include "language/cross_reference.h"
#include "language/locate_search.h"
#include "language/record_parts.h"

namespace {

// 200 records of code; `hits` puts "Total" (or what the case says) into records by index.
std::vector<std::string> records(const std::vector<std::pair<int, std::string>>& hits)
{
  std::vector<std::string> lines;
  for (int i = 0; i < 200; ++i)
    lines.push_back("  count = count + " + std::to_string(i) + ";");
  for (const auto& [index, text] : hits)
    lines[static_cast<size_t>(index)] = text;
  return lines;
}

struct Found {
  std::optional<LocateMatch> match;
  std::vector<int32_t> references;
  std::vector<std::string> items;  // as the list shows them
};

class ParallelSearchTest : public LocateTest {
protected:
  void TearDown() override
  {
    setRecordPartSizing(0, 0);
    setLocateByRuns(true);
    setXrefByRuns(true);
    XrefItems::setSegmentBytes(0);
    LocateTest::TearDown();
  }

  // The locate and the cross-reference of the present view, its records cut into parts of
  // `perPart` records on `threads` threads, both searching runs of records or each alone.
  static Found search(const ViewSlot& slot, int32_t perPart, int threads, const char* label, bool byRuns = true)
  {
    setRecordPartSizing(perPart, threads);
    setLocateByRuns(byRuns);
    setXrefByRuns(byRuns);
    Found found;
    found.match = findLocateString(slot);
    const XrefItems items = crossReferences(slot, label, static_cast<int>(std::strlen(label)));
    for (size_t i = 0; i < items.size(); ++i) {
      found.references.push_back(items.recordNumber(i));
      found.items.push_back(items.text(i));
    }
    return found;
  }
};

TEST_F(ParallelSearchTest, PartsFindWhatOneWalkFinds)
{
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::string>> hits;
    LocateMode mode;
    int32_t top = 1;
    int32_t hiddenFrom = -1, hiddenTo = -1;  // record indexes
    bool suppressed = false;
    // Records given new text after the open, which then lies in the edit pool while the file's
    // bytes still hold the old text.
    std::vector<std::pair<int, std::string>> replaced = {};
  } const cases[] = {
      {"early part and a later one", {{9, "x = Total;"}, {150, "Total = 1;"}}, LocateMode::CaseSensitive},
      {"last record of a part", {{13, "Total"}, {14, "Total"}}, LocateMode::CaseSensitive},
      {"first record of a part", {{14, "y = Total"}, {190, "Total"}}, LocateMode::CaseSensitive},
      {"in the last part only", {{199, "    Total"}}, LocateMode::CaseSensitive},
      {"nowhere", {}, LocateMode::CaseSensitive},
      {"ignoring case", {{40, "TOTAL"}, {100, "total"}}, LocateMode::Normal},
      {"case decides", {{40, "TOTAL"}, {100, "Total"}}, LocateMode::CaseSensitive},
      {"column one", {{30, " Total"}, {77, "Total at the start"}}, LocateMode::ColumnOne},
      {"below the top", {{5, "Total"}, {120, "Total"}}, LocateMode::CaseSensitive, 60},
      {"hidden first hit", {{20, "Total"}, {35, "Total"}, {180, "Total"}}, LocateMode::CaseSensitive, 1, 10, 40},
      {"suppressed comment records",
       {{8, "/* opens"}, {20, "   Total"}, {60, "   ends */"}, {100, "Total /* a comment */"}},
       LocateMode::CaseSensitive, 1, -1, -1, true},
      {"suppressed, from inside the comment",
       {{8, "/* opens"}, {20, "   Total"}, {60, "   ends */"}, {100, "/* Total */"}, {101, "x = Total;"}},
       LocateMode::CaseSensitive, 30, -1, -1, true},
      {"found text replaced away", {{20, "x = Total;"}, {150, "Total"}}, LocateMode::CaseSensitive, 1, -1, -1, false,
       {{20, "x = nothing;"}}},
      {"found text replaced in", {{150, "Total"}}, LocateMode::CaseSensitive, 1, -1, -1, false,
       {{30, "a Total in the pool"}, {31, "Total"}}},
      {"ignoring case, the lower case first", {{40, "a total"}, {41, "x = 1; /* TOTAL */"}}, LocateMode::Normal},
      {"replaced in, ignoring case", {{150, "total"}}, LocateMode::Normal, 1, -1, -1, false, {{60, "TOTAL"}}},
      {"across two records",
       {{10, "a = Tot"}, {11, "al;"}, {12, std::string(253, 'x') + "Total"}, {13, "Total"}},
       LocateMode::CaseSensitive},
      {"across a long line's cut, ignoring case", {{12, std::string(253, 'x') + "TOTAL here"}, {90, "total"}},
       LocateMode::Normal},
      {"past an upper-case copy's 255th column", {{12, std::string(251, 'x') + "total"}, {90, "x total"}},
       LocateMode::Normal},
      {"in the 256th column exactly", {{12, std::string(251, 'x') + "Total"}, {90, "Total"}},
       LocateMode::CaseSensitive},
      {"after empty records and CR LF ends", {{50, ""}, {51, "a;\r"}, {52, ""}, {53, "Total;\r"}},
       LocateMode::CaseSensitive},
      {"hidden range ends a run", {{20, "Total"}, {41, "Total"}}, LocateMode::Normal, 1, 10, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSlot& slot = open(records(c.hits), 5);
    slot.topRecord = c.top;
    if (c.hiddenFrom >= 0) {
      slot.set(RecordsHidden, true);
      slot.hiddenFrom = c.hiddenFrom;
      slot.hiddenTo = c.hiddenTo;
    }
    slot.set(CommentsSuppressed, c.suppressed);
    for (const auto& [index, text] : c.replaced)
      ASSERT_TRUE(ReplaceRecord(1, *LocateRecord(slot, index), text.data(), static_cast<int64_t>(text.size()), slot));
    setLocateMode(c.mode);
    setLocateText("Total");
    const Found oneWalk = search(slot, 1 << 30, 1, "Total", false);
    for (const int32_t perPart : {1 << 30, 1, 7, 50})
      for (const int threads : {1, 2, 4}) {
        SCOPED_TRACE("parts of " + std::to_string(perPart) + " on " + std::to_string(threads) + " threads");
        const Found parts = search(slot, perPart, threads, "Total");
        ASSERT_EQ(parts.match.has_value(), oneWalk.match.has_value());
        if (oneWalk.match) {
          EXPECT_EQ(parts.match->recordNumber, oneWalk.match->recordNumber);
          EXPECT_EQ(parts.match->column, oneWalk.match->column);
        }
        EXPECT_EQ(parts.references, oneWalk.references);
        EXPECT_EQ(parts.items, oneWalk.items);
      }
  }
}

TEST_F(ParallelSearchTest, CrossReferenceRunsListWhatEachRecordAloneLists)
{
  struct Case {
    const char* what;
    const char* label;
    std::vector<std::pair<int, std::string>> hits;
    std::vector<std::pair<int, std::string>> replaced = {};
  } const cases[] = {
      {"whole words, first and last record", "total", {{0, "total"}, {5, "(total)"}, {199, "x total"}}},
      {"a later word after a first that is not", "total", {{7, "subtotal = total;"}, {8, "total_x total"}}},
      {"the first a word, a later one not", "total", {{7, "total = subtotal;"}}},
      {"overlapping occurrences", "aa", {{3, "aaa"}, {4, "baa aa"}, {5, "aa"}}},
      {"word characters in the records around", "total", {{9, "x"}, {10, "total"}, {11, "y"}, {12, "a_"}, {13, "total"}}},
      {"across two records", "total", {{20, "a = tot"}, {21, "al"}, {22, "to"}, {23, "tal; total"}}},
      {"a record just the label's length", "Q", {{30, "Q"}, {31, ""}, {32, "Q"}, {33, "QQ"}}},
      {"empty records and CR LF ends", "total", {{50, ""}, {51, "total\r"}, {52, "\r"}, {53, "\rtotal"}}},
      {"a long record", "total", {{60, std::string(300, 'x') + " total"}, {61, std::string(300, ' ') + "total"}}},
      // A line longer than a record goes on in the next record with no line end between.
      {"at a long line's cut", "total",
       {{62, std::string(251, ' ') + "totals"}, {63, std::string(255, 'x') + "total"}, {64, std::string(256, 'x') + "total"},
        {66, std::string(255, ' ') + "total"}}},
      {"a label holding a line end", "t\nto", {{20, "a t"}, {21, "tol"}}},
      {"records given new text", "total", {{40, "total"}, {41, "total"}, {120, "total"}},
       {{41, "x = 1;"}, {42, "a total in the pool"}, {43, "subtotal"}, {44, "total"}}},
      {"nowhere", "total", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewSlot& slot = open(records(c.hits), 5);
    for (const auto& [index, text] : c.replaced)
      ASSERT_TRUE(ReplaceRecord(1, *LocateRecord(slot, index), text.data(), static_cast<int64_t>(text.size()), slot));
    setLocateText("total");
    const Found oneWalk = search(slot, 1 << 30, 1, c.label, false);
    // Parts of one record hold an item each or none; segments of a few bytes about one item each.
    for (const int32_t perPart : {1 << 30, 1, 7})
      for (const int threads : {1, 3})
        for (const size_t segmentBytes : {size_t{0}, size_t{12}}) {
          SCOPED_TRACE("parts of " + std::to_string(perPart) + " on " + std::to_string(threads) +
                       " threads, segments of " + std::to_string(segmentBytes) + " bytes");
          XrefItems::setSegmentBytes(segmentBytes);
          const Found parts = search(slot, perPart, threads, c.label);
          EXPECT_EQ(parts.references, oneWalk.references);
          EXPECT_EQ(parts.items, oneWalk.items);
        }
  }
}

TEST_F(ParallelSearchTest, TheFirstPartWithAHitDecidesHoweverTheThreadsFinish)
{
  ViewSlot& slot = open(records({}), 5);
  setRecordPartSizing(10, 4);
  const std::vector<RecordPart> parts = recordParts(slot, 3, 200);
  ASSERT_GT(parts.size(), 4u);
  // The parts cover the records from the third on, in order, each starting at its record.
  int32_t next = 3;
  for (const RecordPart& part : parts) {
    EXPECT_EQ(part.begin, next);
    EXPECT_EQ(&part.at.record(), &LocateRecord(slot, part.begin)->record());
    next = part.end;
  }
  EXPECT_EQ(next, 200);
  // Every part from the third on hits, the third one last of all, and none gives up: the third
  // part's hit is the answer.
  for (int round = 0; round < 5; ++round) {
    const std::optional<int64_t> hit =
        firstHitInParts(parts, [&](const RecordPart& part, const std::function<bool()>&) -> std::optional<int64_t> {
          if (part.begin < parts[2].begin)
            return std::nullopt;
          if (part.begin == parts[2].begin)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
          return part.begin;
        });
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(*hit, parts[2].begin);
  }
}

TEST_F(ParallelSearchTest, TheNextSearchGoesOnAfterTheLastFind)
{
  ViewSlot& slot = open(records({{3, "Total Total"}, {90, "Total"}}), 5);
  setLocateMode(LocateMode::CaseSensitive);
  setLocateText("Total");
  setRecordPartSizing(5, 4);
  std::vector<int32_t> records;
  std::vector<int32_t> columns;
  while (locateInSlot(slot)) {
    records.push_back(slot.topRecord);
    columns.push_back(slot.markColumn);
  }
  EXPECT_EQ(records, (std::vector<int32_t>{4, 4, 91}));
  EXPECT_EQ(columns, (std::vector<int32_t>{1, 7, 1}));
}

} // namespace
