/*
 * Turns a paint's drawing calls into a map of the window: stripes of pixel rows, each holding
 * pieces from left to right. Text and fills both end in `lay`, which cuts stripes at the band's
 * edges and replaces the pieces between; text also notes neighbouring bytes and the glyph tops
 * above its band. Later calls replace what earlier ones left, so calls must come in the paint's
 * own order. `changedByMove` then walks two finished maps side by side, one of them shifted, and
 * collects the rectangles where they differ.
 */
#include "view/screen_picture.h"

#include <algorithm>
#include <climits>

#include "document/record_index.h"

ScreenPicture::ScreenPicture(const ViewMetrics& metrics, int overhang)
    : m_metrics(metrics), m_overhang(std::max(0, overhang))
{
  // One stripe with one unpainted piece in both lists covers the window, so later lookups find a
  // piece at any pixel inside it. A window without area keeps no stripes, and drawing into it
  // changes nothing.
  if (metrics.width > 0 && metrics.height > 0) {
    Stripe all{0, metrics.height, {}, {}};
    Piece unpainted;
    unpainted.right = metrics.width;
    all.pieces.push_back(unpainted);
    all.tops.push_back(unpainted);
    m_stripes.push_back(std::move(all));
  }
}

void ScreenPicture::splitAt(int y)
{
  // Finds the first stripe that starts above y; the one before it holds y. With stripes [0, 20)
  // and [20, 40), y = 25 cuts the second into [20, 25) and [25, 40), while y = 20 is already a
  // boundary and changes nothing.
  const auto it = std::upper_bound(m_stripes.begin(), m_stripes.end(), y,
                                   [](int value, const Stripe& stripe) { return value < stripe.bottom; });
  if (it == m_stripes.begin())
    return;
  Stripe& containing = *(it - 1);
  if (y <= containing.bottom || y >= containing.top)
    return;
  Stripe upper = containing;
  upper.bottom = y;
  // Must come before the insert, which can move the stripes and leave `containing` dangling.
  containing.top = y;
  m_stripes.insert(it, std::move(upper));
}

void ScreenPicture::replace(std::vector<Piece>& pieces, int left, int right, const std::vector<Piece>& laid)
{
  std::vector<Piece> out;
  out.reserve(pieces.size() + laid.size() + 2);
  size_t i = 0;
  for (; i < pieces.size() && pieces[i].right <= left; ++i)
    out.push_back(pieces[i]);
  // The piece across the left edge keeps its part outside the range. `i` stays on it because the
  // same piece may also cross the right edge: laying [30, 50) over [0, 100) leaves [0, 30) and
  // [50, 100).
  if (i < pieces.size() && pieces[i].left < left) {
    out.push_back(pieces[i]);
    out.back().right = left;
  }
  // Callers pass pieces that may stick out of the range, such as glyph cells cut by the window's
  // edge, so each is clipped and those left without width are dropped.
  for (Piece piece : laid) {
    piece.left = std::max(piece.left, left);
    piece.right = std::min(piece.right, right);
    if (piece.left < piece.right)
      out.push_back(piece);
  }
  for (; i < pieces.size() && pieces[i].right <= right; ++i) {
  }
  if (i < pieces.size() && pieces[i].left < right) {
    out.push_back(pieces[i]);
    out.back().left = right;
    ++i;
  }
  for (; i < pieces.size(); ++i)
    out.push_back(pieces[i]);
  pieces = std::move(out);
}

ScreenPicture::Piece* ScreenPicture::glyphEndingAt(std::vector<Piece>& pieces, int x, int y)
{
  for (Piece& piece : pieces)
    if (piece.right == x)
      return piece.kind == Piece::Glyph && piece.baseline == y ? &piece : nullptr;
  return nullptr;
}

void ScreenPicture::lay(int left, int bottom, int right, int top, const std::vector<Piece>& pieces)
{
  left = std::max(left, 0);
  right = std::min(right, m_metrics.width);
  bottom = std::max(bottom, 0);
  top = std::min(top, m_metrics.height);
  if (left >= right || bottom >= top)
    return;
  // With both edges made boundaries first, each stripe lies wholly inside or wholly outside the
  // band, which the test in the loop relies on.
  splitAt(bottom);
  splitAt(top);
  Piece nothing;
  nothing.left = left;
  nothing.right = right;
  for (Stripe& stripe : m_stripes) {
    if (stripe.bottom < bottom || stripe.top > top)
      continue;
    replace(stripe.pieces, left, right, pieces);
    // Whatever is laid covers the glyph tops that reached there.
    replace(stripe.tops, left, right, {nothing});
  }
}

void ScreenPicture::layText(int x, int y, const char* text, int length, int colour, int background, FontVariant font,
                            bool rgb)
{
  if (length <= 0 || text == nullptr)
    return;
  const int count = std::min(length, MaxRecordLength);
  const int W = m_metrics.columnWidth;
  std::vector<Piece> cells(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    Piece& cell = cells[static_cast<size_t>(i)];
    cell.kind = Piece::Glyph;
    // `origin` keeps the cell's true left edge when `left` is later cut, so the visible rest of a
    // glyph still tells which part of it shows.
    cell.left = cell.origin = x + i * W;
    cell.right = cell.left + W;
    cell.colour = colour;
    cell.background = background;
    cell.rgb = rgb;
    cell.font = font;
    cell.byte = static_cast<uint8_t>(text[i]);
    // 256 is outside the range of a byte, so "no neighbour" cannot be confused with a character,
    // not even byte 0.
    cell.previous = i > 0 ? static_cast<uint8_t>(text[i - 1]) : 256;
    cell.next = i + 1 < count ? static_cast<uint8_t>(text[i + 1]) : 256;
    cell.baseline = y;
  }
  const int right = x + count * W;
  const int bandBottom = m_metrics.bandBottom(y);
  const int bandTop = m_metrics.bandTop(y);
  lay(x, bandBottom, right, bandTop, cells);
  // The run's background covers what the glyphs beside it reached into it, but its own first and
  // last glyph reach into the cells beside it, drawn before: those now depend on them too.
  for (Stripe& stripe : m_stripes) {
    if (stripe.bottom < bandBottom || stripe.top > bandTop)
      continue;
    for (Piece& piece : stripe.pieces) {
      if (piece.kind != Piece::Glyph || piece.baseline != y)
        continue;
      // The glyph that ends where this run starts now has the run's first byte on its right; the
      // glyph that starts where the run ends has its last byte on its left.
      if (piece.right == x)
        piece.next = static_cast<uint8_t>(text[0]);
      else if (piece.left == right)
        piece.previous = static_cast<uint8_t>(text[count - 1]);
    }
  }
  // Above the band the glyphs' tops show over the line above, right of the margin. No background
  // of this run covers them there, so the tops of the glyph on the left still reach in.
  // Never into the strip above the first line, as the window draws them.
  const int zoneTop = std::min({bandTop + m_overhang, m_metrics.height,
                                std::max(bandTop, m_metrics.bandTop(m_metrics.baselineOfRow(1)))});
  const int left = std::max(x, m_metrics.margin);
  // With a band top of 100 and an overhang of 3, the zone is rows 100 to 102. For row 1 the last
  // bound is its own band top, so the zone is empty and nothing more is laid.
  if (m_overhang == 0 || bandTop >= zoneTop || left >= std::min(right, m_metrics.width))
    return;
  splitAt(std::max(bandTop, 0));
  splitAt(zoneTop);
  for (Stripe& stripe : m_stripes) {
    if (stripe.bottom < bandTop || stripe.top > zoneTop)
      continue;
    // A fresh copy for each stripe, since the first glyph's left neighbour depends on what that
    // stripe already shows.
    std::vector<Piece> tops = cells;
    // The two glyphs overlap here without a background between them, so each records the other.
    // The pointer goes into `stripe.tops` and must be used before `replace` rebuilds that list.
    if (Piece* before = glyphEndingAt(stripe.tops, x, y)) {
      before->next = tops.front().byte;
      tops.front().previous = before->byte;
    }
    // Only the tops change: the pieces of the line above still show around them in these rows.
    replace(stripe.tops, left, std::min(right, m_metrics.width), tops);
  }
}

void ScreenPicture::layFill(int left, int bottom, int right, int top, int colour, bool rgb)
{
  Piece fill;
  fill.kind = Piece::Fill;
  fill.left = left;
  fill.right = right;
  fill.colour = colour;
  fill.rgb = rgb;
  lay(left, bottom, right, top, {fill});
}

void ScreenPicture::drawText(int x, int y, const char* text, int length, int colour, int background, FontVariant font)
{
  layText(x, y, text, length, colour, background, font, false);
}

void ScreenPicture::drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background)
{
  // RGB values share the int fields with colour-table indexes. The flag keeps index 5 from
  // comparing equal to the colour 0x000005.
  layText(x, y, text, length, static_cast<int>(colour), static_cast<int>(background), FontVariant::Normal, true);
}

void ScreenPicture::fillRect(int left, int bottom, int right, int top, int colour)
{
  layFill(left, bottom, right, top, colour, false);
}

void ScreenPicture::fillRectRgb(int left, int bottom, int right, int top, uint32_t colour)
{
  layFill(left, bottom, right, top, static_cast<int>(colour), true);
}

void ScreenPicture::drawVerticalLine(int x, int bottom, int top, int colour)
{
  // Kept as a fill one pixel wide, so it compares equal to a rectangle of the same colour on the
  // same pixels.
  layFill(x, bottom, x + 1, top, colour, false);
}

void ScreenPicture::drawCaret(int x, int y, int width, int height)
{
  // As the window draws it: over the line's band, a thin line 2 pixels wide.
  const int bottom = m_metrics.bandBottom(y);
  m_caret = ViewRect{x, bottom, x + (width > 0 ? width : 2), bottom + height};
}

bool ScreenPicture::same(const Piece& now, const Piece& moved, int dx, int dy)
{
  // Position counts only for glyphs: any part of a fill looks like any other part, but a glyph
  // must land exactly. With dx = -8, a glyph from origin 80 matches one at 72.
  if (now.kind != moved.kind)
    return false;
  switch (now.kind) {
  case Piece::Unpainted:
    return true;
  case Piece::Fill:
    return now.colour == moved.colour && now.rgb == moved.rgb;
  case Piece::Glyph:
    return now.byte == moved.byte && now.previous == moved.previous && now.next == moved.next &&
           now.colour == moved.colour && now.background == moved.background && now.rgb == moved.rgb &&
           now.font == moved.font && now.origin == moved.origin + dx && now.baseline == moved.baseline + dy;
  }
  return false;
}

void ScreenPicture::compareRow(const std::vector<Piece>& now, const std::vector<Piece>& moved, int left, int right,
                               int dx, int dy, int& dirtyLeft, int& dirtyRight)
{
  const auto pieceAt = [](const std::vector<Piece>& pieces, int x) {
    const auto it = std::upper_bound(pieces.begin(), pieces.end(), x,
                                     [](int value, const Piece& piece) { return value < piece.left; });
    // The pieces start at 0, so for an x inside the window there is one at or before it and the
    // subtraction cannot wrap.
    return static_cast<size_t>(it - pieces.begin()) - 1;
  };
  size_t a = pieceAt(now, left);
  // A pixel now at `left` came from `left - dx`, so the earlier picture is searched there.
  size_t b = pieceAt(moved, left - dx);
  for (int x = left; x < right;) {
    const Piece& pa = now[a];
    const Piece& pb = moved[b];
    // Steps to the nearest edge in either list, so one comparison settles the whole span. With
    // pieces ending at 40 and 48 and dx = -16, the second ends at 32 after the move and the step
    // stops there.
    const int xEnd = std::min({right, pa.right, pb.right + dx});
    if (!same(pa, pb, dx, dy)) {
      // The range grows to hold every difference in the row, including equal pixels between two of
      // them.
      dirtyLeft = std::min(dirtyLeft, x);
      dirtyRight = std::max(dirtyRight, xEnd);
    }
    x = xEnd;
    if (x >= pa.right)
      ++a;
    if (x >= pb.right + dx)
      ++b;
  }
}

void ScreenPicture::compare(const ScreenPicture& before, const ScreenPicture& after, int dx, int dy,
                            const ViewRect& region, std::vector<ViewRect>& changed)
{
  if (region.empty())
    return;
  const auto stripeAt = [](const std::vector<Stripe>& stripes, int y) -> const Stripe& {
    const auto it = std::upper_bound(stripes.begin(), stripes.end(), y,
                                     [](int value, const Stripe& stripe) { return value < stripe.bottom; });
    return *(it - 1);
  };
  // Both y and y - dy must lie inside the window, since the stripe lookup has no answer below the
  // first stripe; `changedByMove` picks its regions accordingly.
  for (int y = region.bottom; y < region.top;) {
    const Stripe& now = stripeAt(after.m_stripes, y);
    const Stripe& moved = stripeAt(before.m_stripes, y - dy);
    const int yEnd = std::min({region.top, now.top, moved.top + dy});
    // These start values leave left above right, so rows without a difference fail the test below
    // and add no rectangle.
    int dirtyLeft = INT_MAX;
    int dirtyRight = INT_MIN;
    compareRow(now.pieces, moved.pieces, region.left, region.right, dx, dy, dirtyLeft, dirtyRight);
    // Continues with the same range, so a difference in the pieces and one in the tops give a
    // single rectangle.
    compareRow(now.tops, moved.tops, region.left, region.right, dx, dy, dirtyLeft, dirtyRight);
    if (dirtyLeft < dirtyRight) {
      // Rows of one width in a row make one rectangle.
      if (!changed.empty() && changed.back().left == dirtyLeft && changed.back().right == dirtyRight &&
          changed.back().top == y)
        changed.back().top = yEnd;
      else
        changed.push_back({dirtyLeft, y, dirtyRight, yEnd});
    }
    y = yEnd;
  }
}

std::vector<ViewRect> ScreenPicture::changedByMove(const ScreenPicture& before, const ScreenPicture& after, int dx,
                                                   int dy, const ViewRect& area)
{
  const int width = after.m_metrics.width;
  const int height = after.m_metrics.height;
  std::vector<ViewRect> changed;
  if (after.m_stripes.empty())
    return changed;
  // Pictures of different sizes have no common pixels to match up, so the whole window counts as
  // changed.
  if (before.m_metrics.width != width || before.m_metrics.height != height || before.m_stripes.empty()) {
    changed.push_back({0, 0, width, height});
    return changed;
  }
  const ViewRect moving{std::max(area.left, 0), std::max(area.bottom, 0), std::min(area.right, width),
                        std::min(area.top, height)};
  // Nothing inside the window moves, so the pictures are compared in place.
  if (moving.empty()) {
    compare(before, after, 0, 0, {0, 0, width, height}, changed);
    return changed;
  }
  // Inside the area: the pixels that came from within it.
  const ViewRect landed{std::max(moving.left, moving.left + dx), std::max(moving.bottom, moving.bottom + dy),
                        std::min(moving.right, moving.right + dx), std::min(moving.top, moving.top + dy)};
  // `landed` is the area overlapped with itself after the move. For rows 0 to 100 and dy = 20 it
  // is rows 20 to 100; a move longer than the area leaves it empty, and `compare` returns at once.
  compare(before, after, dx, dy, landed, changed);
  // Outside it: the pixels that stayed.
  compare(before, after, 0, 0, {0, 0, moving.left, height}, changed);
  compare(before, after, 0, 0, {moving.right, 0, width, height}, changed);
  // The strips at the left and right took the full height, so these two keep to the area's columns
  // and no pixel is compared twice.
  compare(before, after, 0, 0, {moving.left, 0, moving.right, moving.bottom}, changed);
  compare(before, after, 0, 0, {moving.left, moving.top, moving.right, height}, changed);
  return changed;
}
