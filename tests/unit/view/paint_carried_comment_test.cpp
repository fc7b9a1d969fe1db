// A comment opened above the window goes on into it: a record inside a block comment is painted
// as comment wherever the window stands.

#include "paint_fixture.h"

namespace {

TEST_F(PaintTest, ABlockCommentOpenedAboveTheWindowColoursTheRecordsInsideIt)
{
  struct Case {
    int language;
    std::vector<std::string> records;
  } const cases[] = {
      {5, {"int a;", "/* begins here", "   still inside", "   more", "   ends */ int b;", "x = 1;"}},
      {4, {"X = 1;", "/* begins here", "   still inside", "   more", "   ends */ Y = 2;", "Z = 3;"}},
      {3, {"X := 1;", "{ begins here", "   still inside", "   more", "   ends } Y := 2;", "Z := 3;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    load(c.records, c.language);
    slot.topRecord = 1;
    paint();
    const auto inside = glyphs(3);
    ASSERT_FALSE(inside.empty());
    EXPECT_EQ(inside.back().colour, UserSettings.cmmtColour);
    EXPECT_EQ(glyphs(6)[0].colour, UserSettings.textColour);
    // The same records look the same with the comment's first line scrolled out.
    for (int top = 2; top <= 5; ++top) {
      SCOPED_TRACE(top);
      slot.topRecord = top;
      paint();
      for (int record = top; record <= 6; ++record) {
        slot.topRecord = 1;
        paint();
        const auto fromTop = glyphs(record);
        slot.topRecord = top;
        paint();
        const auto shifted = glyphs(record - top + 1);
        ASSERT_EQ(shifted.size(), fromTop.size()) << "record " << record;
        for (size_t i = 0; i < shifted.size(); ++i) {
          EXPECT_EQ(shifted[i].colour, fromTop[i].colour) << "record " << record << " column " << i + 1;
          EXPECT_EQ(shifted[i].background, fromTop[i].background) << "record " << record << " column " << i + 1;
        }
      }
    }
  }
}

} // namespace
