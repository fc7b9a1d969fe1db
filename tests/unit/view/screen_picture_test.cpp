// Which parts of a window a move of its pixels gets wrong: a one-line or one-column scroll is
// compared with a full paint of the view as it stands after the scroll.

#include <cstring>

#include "paint_fixture.h"
#include "language/isolated_label.h"
#include "view/screen_picture.h"

namespace {

class ScreenPictureTest : public PaintTest {
protected:
  ScreenPicture picture()
  {
    ScreenPicture painted(metrics);
    paintView(slot, painted, metrics, PaintRect{0, 0, metrics.width, metrics.height});
    return painted;
  }

  // The window rows (from 1) that a rectangle of the list touches.
  std::vector<int> rowsTouched(const std::vector<ViewRect>& rects) const
  {
    std::vector<int> rows;
    for (int row = 1; row <= 10; ++row) {
      const int bottom = metrics.bandBottom(baseline(row));
      const int top = metrics.bandTop(baseline(row));
      for (const ViewRect& r : rects)
        if (r.bottom < top && r.top > bottom && r.right > metrics.margin) {
          rows.push_back(row);
          break;
        }
    }
    return rows;
  }

  ViewRect textArea() const { return ViewRect{metrics.margin, 0, metrics.width, metrics.height}; }
};

TEST_F(ScreenPictureTest, AMoveIsWrongWhereALineLooksOtherwiseAtItsNewPlace)
{
  load({"R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8", "R9", "R10", "R11", "R12", "R13", "R14", "R15"}, 0);
  // Lines that only move: nothing to repaint but the strip above the first line, which now holds
  // the old first line's descenders (it belongs to no row).
  const ScreenPicture atTop = picture();
  slot.topRecord = 2;
  const std::vector<ViewRect> moved = ScreenPicture::changedByMove(atTop, picture(), 0, metrics.lineHeight, textArea());
  EXPECT_EQ(rowsTouched(moved), std::vector<int>{});
  EXPECT_EQ(moved, (std::vector<ViewRect>{{metrics.margin, metrics.height - metrics.descender,
                                             metrics.characterX(2), metrics.height}}));

  // The same lines in another text colour: wrong wherever there is text, although nothing moved.
  slot.topRecord = 1;
  UserSettings.textColour = 2;
  EXPECT_EQ(rowsTouched(ScreenPicture::changedByMove(atTop, picture(), 0, 0, textArea())),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  UserSettings.textColour = 1;

  // With the window's top inside a hidden range the marker stays on the first line and the lines
  // below it stay too: the moved pixels are wrong on every row the move brought anything to.
  slot.set(RecordsHidden, true);
  slot.hiddenFrom = 2;  // records 3 to 6
  slot.hiddenTo = 5;
  slot.topRecord = 4;
  const ScreenPicture inside = picture();
  slot.topRecord = 5;
  EXPECT_EQ(rowsTouched(ScreenPicture::changedByMove(inside, picture(), 0, metrics.lineHeight, textArea())),
            (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ScreenPictureTest, AColumnScrollIsWrongWhereAKeywordLosesItsFirstLetter)
{
  load({"int a;", "  int b;", "x = 1;"}, 5);
  const ScreenPicture before = picture();
  slot.firstColumn = 1;
  const std::vector<ViewRect> wrong =
      ScreenPicture::changedByMove(before, picture(), -metrics.columnWidth, 0, textArea());
  // How far right the wrong pixels reach on a row.
  const auto reach = [&](int row) {
    int right = 0;
    for (const ViewRect& r : wrong)
      if (r.bottom < metrics.bandTop(baseline(row)) && r.top > metrics.bandBottom(baseline(row)))
        right = std::max(right, r.right);
    return right;
  };
  // Record 1 now shows 'nt a;', no keyword; records 2 and 3 only moved, and only their first
  // cell, whose left neighbour no longer reaches into it, is painted again.
  EXPECT_GE(reach(1), metrics.characterX(2));
  EXPECT_EQ(reach(2), metrics.characterX(1));
  EXPECT_EQ(reach(3), metrics.characterX(1));
  EXPECT_EQ(reach(4), 0);  // no record: the fill only moved
}

TEST_F(ScreenPictureTest, TallGlyphsReachOverTheLineAbove)
{
  // Capitals with accents stand two rows above their band, over the lowest rows of the line
  // above: a change of their colour is a change of those rows too.
  load({"a", "\x90\x99 b"}, 0);
  const auto painted = [&] {
    ScreenPicture with(metrics, 2);
    paintView(slot, with, metrics, PaintRect{0, 0, metrics.width, metrics.height});
    return with;
  };
  const ScreenPicture plain = painted();
  std::memcpy(IsolatedLabel.text, "\x90\x99", 2);
  IsolatedLabel.length = 2;
  const std::vector<ViewRect> wrong = ScreenPicture::changedByMove(plain, painted(), 0, 0, textArea());
  const int bandTop = metrics.bandTop(baseline(2));
  bool above = false;
  for (const ViewRect& r : wrong) {
    // The label and the blank after it, whose left neighbour is now another run.
    EXPECT_TRUE(r.left >= metrics.margin && r.right <= metrics.characterX(3)) << r.left << ".." << r.right;
    above = above || (r.bottom < bandTop + 2 && r.top > bandTop);
  }
  EXPECT_TRUE(above);
}

TEST_F(ScreenPictureTest, WhatStaysOutsideTheMovedAreaIsComparedInPlace)
{
  UserSettings.grid = 1;
  load({"a", "b"}, 0);
  slot.firstColumn = 8;  // the grid line of column 10 stands at x = 12, right of the margin
  const ScreenPicture before = picture();
  slot.firstColumn = 9;  // now at x = 4, in the margin, which the move leaves alone
  const std::vector<ViewRect> wrong =
      ScreenPicture::changedByMove(before, picture(), -metrics.columnWidth, 0, textArea());
  ASSERT_FALSE(wrong.empty());
  for (const ViewRect& r : wrong)
    EXPECT_TRUE(r.left < metrics.margin && r.right <= metrics.margin + 1 && r.left <= 4 && r.right > 4)
        << r.left << ".." << r.right;

  // Pictures of windows of two sizes: all of it.
  ScreenPicture small(ViewMetrics{14, 8, 6, 3, 100, 50});
  EXPECT_EQ(ScreenPicture::changedByMove(small, picture(), 0, 14, textArea()),
            (std::vector<ViewRect>{{0, 0, metrics.width, metrics.height}}));
}

} // namespace
