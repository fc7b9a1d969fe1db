#pragma once
// What a paint leaves in the window, told by what each pixel shows (a glyph in its cell, a fill)
// rather than by the pixels themselves. Two pictures tell which pixels a move of the window's
// pixels got wrong: a one-line scroll moves lines whose colouring depends on where the window
// starts (a comment opened above it, a keyword cut at the left edge), and those must be drawn
// again for the window to look as a full paint would.
//
// The caret is not part of what is compared; the picture only notes where it stands.

#include <cstdint>
#include <vector>

#include "view/canvas.h"
#include "view/view_host.h"
#include "view/view_metrics.h"

class ScreenPicture : public Canvas {
public:
  // A window of the size `metrics` gives, nothing painted yet. Glyphs reach `overhang` rows
  // above their line's band, where they show over the lowest rows of the line above.
  explicit ScreenPicture(const ViewMetrics& metrics, int overhang = 0);

  void drawText(int x, int y, const char* text, int length, int colour, int background, FontVariant font) override;
  void fillRect(int left, int bottom, int right, int top, int colour) override;
  void drawVerticalLine(int x, int bottom, int top, int colour) override;
  void drawCaret(int x, int y, int width, int height) override;
  void drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background) override;
  void fillRectRgb(int left, int bottom, int right, int top, uint32_t colour) override;

  // The parts of `after` that differ from what the window shows once the pixels of `before`
  // inside `area` were moved by (dx, dy), y up; pixels outside `area` stay where they were. The
  // part of `area` the move uncovers is left out: the window repaints it anyway. Both pictures
  // must be of one window size.
  // The rectangle the caret covers, empty when the paint shows none.
  const ViewRect& caret() const { return m_caret; }

  static std::vector<ViewRect> changedByMove(const ScreenPicture& before, const ScreenPicture& after, int dx, int dy,
                                             const ViewRect& area);

private:
  // What a horizontal piece of a stripe shows.
  struct Piece {
    enum Kind : uint8_t { Unpainted, Fill, Glyph } kind = Unpainted;
    int left = 0;
    int right = 0;
    int colour = 0;      // Fill: the colour; Glyph: the text colour
    int background = 0;  // Glyph
    bool rgb = false;    // colours are 0xRRGGBB rather than colour-table indexes
    FontVariant font = FontVariant::Normal;
    // Glyph: the byte and the bytes whose glyphs reach into its cell (256 for none): its
    // neighbours in its run, and the first glyph of a run drawn after it on its right; the
    // cell's left edge and the baseline.
    uint16_t previous = 256;
    uint8_t byte = 0;
    uint16_t next = 256;
    int origin = 0;
    int baseline = 0;
  };
  // A band of pixel rows that show the same pieces, [bottom, top). Its pieces cover the width,
  // and so do its tops: the glyphs of the line below that reach up over the pieces.
  struct Stripe {
    int bottom = 0;
    int top = 0;
    std::vector<Piece> pieces;
    std::vector<Piece> tops;
  };

  // Makes y a stripe boundary.
  void splitAt(int y);
  // Puts `laid`, which covers [left, right) in order, in place of what `pieces` had there.
  static void replace(std::vector<Piece>& pieces, int left, int right, const std::vector<Piece>& laid);
  // The glyph of `pieces` whose cell ends at x on baseline y, if any.
  static Piece* glyphEndingAt(std::vector<Piece>& pieces, int x, int y);
  static void compareRow(const std::vector<Piece>& now, const std::vector<Piece>& moved, int left, int right, int dx,
                         int dy, int& dirtyLeft, int& dirtyRight);
  // Lays `pieces`, which cover [left, right) in order, over every stripe within [bottom, top).
  void lay(int left, int bottom, int right, int top, const std::vector<Piece>& pieces);
  void layText(int x, int y, const char* text, int length, int colour, int background, FontVariant font, bool rgb);
  void layFill(int left, int bottom, int right, int top, int colour, bool rgb);

  static bool same(const Piece& now, const Piece& moved, int dx, int dy);
  static void compare(const ScreenPicture& before, const ScreenPicture& after, int dx, int dy, const ViewRect& region,
                      std::vector<ViewRect>& changed);

  ViewMetrics m_metrics;
  int m_overhang;
  std::vector<Stripe> m_stripes;  // in order from the bottom; they cover the height
  ViewRect m_caret;
};
