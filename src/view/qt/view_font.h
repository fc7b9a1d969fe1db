#pragma once
// The two fonts a view paints with, made from the configured font attributes: font 1 as
// configured and font 2 the same underscored. "Tavix" names the best installed fixed-pitch
// face whose advance is the column width; a face the system hardly knows gives way to the
// system's fixed font.

#include <QFont>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

// The glyph of font 1 for every record byte, so that a run is drawn as positioned glyphs
// without shaping; a glyph of 0 means the face lacks it and the run is drawn as text instead.
struct GlyphTable {
  QRawFont font;
  quint32 glyphs[256] = {};
  bool valid = false;
};

struct FontAttributes;

class ViewFont {
public:
  // The fonts for the present settings; they are worked out again only when the settings change.
  // May replace the global font attributes for the rest of the run (see substitute()).
  const QFont& font1();
  const QFont& font2();
  int descender();
  // Rows of pixels the tallest glyphs reach above their line's band, into the line above.
  int overhang();
  const GlyphTable& glyphTable();

  // The installed face and pixel size "Tavix" stands for, for a column width and line height.
  static QFont tavixFace(int columnWidth, int lineHeight);

private:
  // What the fonts were made from; the fonts are asked for several times a paint, so this is
  // compared rather than built into a string.
  struct Key {
    std::string faceName;
    int maxBaselineExt = 0;
    int averageCharWidth = 0;
    int selection = 0;
    int columnWidth = 0;
    int lineHeight = 0;
    bool matches(const FontAttributes& attributes, int columnWidth) const;
  };

  void update();

  std::optional<Key> m_key;
  QFont m_font1;
  QFont m_font2;
  int m_descender = 3;
  int m_overhang = 0;
  GlyphTable m_glyphs;
};

// Replaces `attributes` by the system's fixed font when its face is one the system knows one
// style of or none: the font attributes then name "System Monospaced". Returns true when it did.
bool substitute(FontAttributes& attributes);
