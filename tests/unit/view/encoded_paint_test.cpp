// A UTF-8 view: each character's run stands on its columns (a wide one takes two), the caret and
// the title-bar position count characters, clicks land on whole characters, and a window
// scrolled right cuts a record at a character.

#include "paint_fixture.h"
#include "view/display_line.h"
#include "view/hit_test.h"
#include "view/title_position.h"

namespace {

// "/*é*/x 日 = 1;": the comment run, then the text run from x (byte column 7, screen column 6);
// 日 is byte columns 9 to 11 and screen columns 8 and 9.
const std::string Record = "/*\xC3\xA9*/x \xE6\x97\xA5 = 1;";

class EncodedPaintTest : public PaintTest {
protected:
  void SetUp() override
  {
    PaintTest::SetUp();
    load({Record}, 5);  // C
    slot.encoding = static_cast<uint8_t>(TextEncoding::Utf8);
  }
  // The x of the text call whose bytes start with `text` on row 1.
  int xOfRun(const std::string& text)
  {
    for (const CanvasCall& call : canvas.textOn(baseline(1)))
      if (call.text.rfind(text, 0) == 0)
        return call.x;
    return -1;
  }
  int x(int column) const { return metrics.margin + (column - 1) * metrics.columnWidth; }
};

TEST_F(EncodedPaintTest, RunsAndTheCaretStandOnTheColumnsOfTheirCharacters)
{
  slot.markRecord = 1;
  slot.markColumn = 9;  // the first byte of 日: screen column 8
  ASSERT_TRUE(paint());
  EXPECT_EQ(xOfRun("/*"), x(1));
  EXPECT_EQ(xOfRun("x"), x(6));
  EXPECT_EQ(caret.x, x(8));
  EXPECT_EQ(std::string(titlePosition(slot).text), "00001:008");

  // In code page 437 every byte is a column again.
  slot.encoding = static_cast<uint8_t>(TextEncoding::Cp437);
  ASSERT_TRUE(paint());
  EXPECT_EQ(xOfRun("x"), x(7));
  EXPECT_EQ(caret.x, x(9));
  EXPECT_EQ(std::string(titlePosition(slot).text), "00001:009");
}

TEST_F(EncodedPaintTest, ClicksLandOnWholeCharacters)
{
  struct Case {
    int screenColumn;
    int byteColumn;  // where the cursor goes
    int boundary;    // the column whose left edge is the boundary after the character found
  } const cases[] = {
      {3, 3, 4},    // é
      {4, 5, 5},    // the '*' after it
      {8, 9, 9},    // the left half of 日
      {9, 9, 9},    // its right half
      {10, 12, 11}, // the blank after it
  };
  for (const Case& c : cases) {
    // The pointer in the middle of the cell.
    const std::optional<HitResult> hit = hitTest(slot, x(c.screenColumn) + 4, baseline(1) + 4, metrics);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->column, c.byteColumn) << "screen column " << c.screenColumn;
    EXPECT_EQ(hit->px, x(c.boundary)) << "screen column " << c.screenColumn;
  }
}

TEST_F(EncodedPaintTest, AWindowScrolledRightCutsTheRecordAtACharacter)
{
  const RecordText full{Record.data(), static_cast<int32_t>(Record.size())};
  struct Case {
    int firstColumn;
    TextEncoding encoding;
    int firstByte;
  } const cases[] = {
      {2, TextEncoding::Utf8, 2},  // é
      {3, TextEncoding::Utf8, 4},  // past é's two bytes
      {7, TextEncoding::Utf8, 8},  // 日
      {8, TextEncoding::Utf8, 11}, // its right half is not drawn alone
      {3, TextEncoding::Cp437, 3},
  };
  for (const Case& c : cases) {
    const ShownPart part = shownPart(full, c.firstColumn, c.encoding);
    EXPECT_EQ(part.firstByte, c.firstByte) << "first column " << c.firstColumn;
    EXPECT_EQ(part.text.text, Record.data() + c.firstByte);
  }
  // The run after the cut stands one column in: the half of 日 left of it stays blank.
  slot.firstColumn = 8;
  ASSERT_TRUE(paint());
  EXPECT_EQ(xOfRun(" = 1;"), x(2));
}

} // namespace
