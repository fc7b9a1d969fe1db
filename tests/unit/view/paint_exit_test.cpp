// The exit module's call in the paint loop: what it is handed for each record line, and that a
// line it has drawn is left alone by the view while any other is drawn as usual.

#include <cstring>
#include <string>
#include <vector>

#include "paint_fixture.h"
#include "settings/colour_table.h"
#include "view/exit_module.h"

namespace {

struct ExitCallSeen {
  std::string displayed;
  std::string full;
  int32_t displayedLength;
  int32_t fullLength;
  int32_t firstComment;
  int32_t lastComment;
  int32_t recordNumber;
  std::vector<TavixPoint> positions;
  TavixViewSlot slot;
  TavixFontMetrics metrics;
  std::string face;
  const void* anchor;
};

std::vector<ExitCallSeen> Seen;
// Records whose full text begins with '!' are drawn by the exit, in its own colours.
constexpr uint32_t ExitInk = 0x123456;
constexpr uint32_t ExitPaper = 0xABCDEF;

int32_t fakeExit(const void* anchor, const TavixFontAttributes* attributes, const TavixFontMetrics* metrics,
                 const TavixViewSlot* slot, const char* displayed, int32_t displayedLength, const char* full,
                 int32_t fullLength, int32_t firstComment, int32_t lastComment, int32_t recordNumber,
                 const TavixPoint* positions, const TavixExitCanvas* canvas)
{
  Seen.push_back({std::string(displayed, static_cast<size_t>(displayedLength)),
                  std::string(full, static_cast<size_t>(fullLength)), displayedLength, fullLength, firstComment,
                  lastComment, recordNumber,
                  std::vector<TavixPoint>(positions, positions + displayedLength + 1), *slot, *metrics,
                  attributes->faceName, anchor});
  if (full[0] != '!')
    return 0;
  canvas->drawText(canvas->context, positions[0].x, positions[0].y, displayed, displayedLength, ExitInk, ExitPaper);
  canvas->fillRect(canvas->context, positions[displayedLength].x, positions[0].y - metrics->descender,
                   canvas->viewWidth, positions[0].y - metrics->descender + metrics->height,
                   canvas->colourRgb(canvas->context, ColourDefault));
  return 1;
}

class PaintExitTest : public PaintTest {
protected:
  void SetUp() override
  {
    PaintTest::SetUp();
    Seen.clear();
    ParseExit = &fakeExit;
    ExitAnchor = &anchor;
  }
  void TearDown() override
  {
    resetExitModule();
    PaintTest::TearDown();
  }

  int anchor = 0;
};

TEST_F(PaintExitTest, ExitGetsEachVisibleRecordLineWithItsTextsColumnsAndPositions)
{
  // C: "/*" starts a comment. Record 2 is empty and record 4 lies wholly left of the view: no
  // call for either, since nothing of them shows.
  load({"int a; /* c */", "", "!draw me", "ab", "x = 1;"}, 5);
  slot.firstColumn = 2;
  slot.topRecord = 1;
  slot.markRecord = 3;
  ASSERT_TRUE(paint());

  struct Expected {
    int32_t record;
    const char* displayed;
    const char* full;
    int32_t firstComment;
    int32_t lastComment;
  } const expected[] = {
      {1, "t a; /* c */", "int a; /* c */", 8, 14},
      {3, "raw me", "!draw me", 0, 0},
      {5, "= 1;", "x = 1;", 0, 0},
  };
  ASSERT_EQ(Seen.size(), std::size(expected));
  for (size_t i = 0; i < Seen.size(); ++i) {
    const ExitCallSeen& call = Seen[i];
    const Expected& e = expected[i];
    SCOPED_TRACE(e.record);
    EXPECT_EQ(call.recordNumber, e.record);
    EXPECT_EQ(call.displayed, e.displayed);
    EXPECT_EQ(call.displayedLength, static_cast<int32_t>(std::strlen(e.displayed)));
    EXPECT_EQ(call.full, e.full);
    EXPECT_EQ(call.fullLength, static_cast<int32_t>(std::strlen(e.full)));
    EXPECT_EQ(call.firstComment, e.firstComment);
    EXPECT_EQ(call.lastComment, e.lastComment);
    // One point per displayed character and the end point, on the column grid of the line's baseline.
    const int y = baseline(e.record);
    ASSERT_EQ(call.positions.size(), std::strlen(e.displayed) + 1);
    for (size_t k = 0; k < call.positions.size(); ++k) {
      EXPECT_EQ(call.positions[k].x, metrics.margin + static_cast<int>(k) * metrics.columnWidth);
      EXPECT_EQ(call.positions[k].y, y);
    }
    EXPECT_EQ(call.anchor, &anchor);
    EXPECT_EQ(call.slot.size, sizeof(TavixViewSlot));
    EXPECT_EQ(call.slot.version, TAVIX_EXIT_LAYOUT_VERSION);
    EXPECT_EQ(call.slot.firstColumn, 2);
    EXPECT_EQ(call.slot.recordCount, 5);
    EXPECT_EQ(call.slot.markRecord, 3);
    EXPECT_EQ(call.slot.language, 5);
    EXPECT_EQ(call.slot.buffer, reinterpret_cast<uintptr_t>(slot.buffer));
    EXPECT_EQ(call.metrics.height, metrics.lineHeight);
    EXPECT_EQ(call.metrics.width, metrics.columnWidth);
    EXPECT_EQ(call.metrics.descender, metrics.descender);
    EXPECT_EQ(call.metrics.ascender, metrics.lineHeight - metrics.descender);
    EXPECT_EQ(call.metrics.margin, metrics.margin);
    EXPECT_EQ(call.face, UserSettings.fontAttributes.faceName);
  }
}

TEST_F(PaintExitTest, LineTheExitDrewIsNotDrawnAgainByTheView)
{
  load({"plain", "!mine", "plain too"}, 0);
  ASSERT_TRUE(paint());
  ASSERT_EQ(Seen.size(), 3u);

  // Zero: the view draws the line in its own colours.
  for (int row : {1, 3}) {
    const auto texts = canvas.textOn(baseline(row));
    ASSERT_FALSE(texts.empty());
    for (const CanvasCall& call : texts)
      EXPECT_FALSE(call.rgb);
  }
  EXPECT_EQ(line(1), "plain");
  // Non-zero: only what the exit drew stands on its line, and the rest of the line is its fill.
  const auto texts = canvas.textOn(baseline(2));
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_TRUE(texts[0].rgb);
  EXPECT_EQ(texts[0].text, "!mine");
  EXPECT_EQ(texts[0].colour, static_cast<int>(ExitInk));
  EXPECT_EQ(texts[0].background, static_cast<int>(ExitPaper));
  int viewFillsOnRow2 = 0, exitFills = 0;
  for (const CanvasCall& call : canvas.ofKind(CanvasCall::Fill)) {
    if (call.rgb) {
      ++exitFills;
      EXPECT_EQ(call.x, metrics.characterX(5));
      EXPECT_EQ(call.right, metrics.width);
      EXPECT_EQ(call.colour, static_cast<int>(colourRgb(UserSettings.backColour)));
    } else if (call.y == metrics.bandBottom(baseline(2)) && call.x >= metrics.margin) {
      ++viewFillsOnRow2;
    }
  }
  EXPECT_EQ(exitFills, 1);
  EXPECT_EQ(viewFillsOnRow2, 0);
}

TEST_F(PaintExitTest, ExitIsCalledOnlyForLinesBeingRepaintedAndNeverWithoutAModule)
{
  load({"one", "two", "three", "four"}, 0);
  // Only row 3's band.
  ASSERT_TRUE(paint(PaintRect{0, metrics.bandBottom(baseline(3)), metrics.width, metrics.bandTop(baseline(3))}));
  ASSERT_EQ(Seen.size(), 1u);
  EXPECT_EQ(Seen[0].recordNumber, 3);

  Seen.clear();
  resetExitModule();
  ASSERT_TRUE(paint());
  EXPECT_TRUE(Seen.empty());
  EXPECT_EQ(line(2), "two");
}

} // namespace
