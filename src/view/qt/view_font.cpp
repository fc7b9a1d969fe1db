#include "view/qt/view_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

#include "settings/user_settings.h"
#include "settings/code_page_437.h"

namespace {

const char* const SystemMonospaced = "System Monospaced";

// Fixed-pitch faces that draw the code page's glyphs well, best first.
const char* const TavixCandidates[] = {"Terminus", "DejaVu Sans Mono", "Liberation Mono", "Noto Sans Mono",
                                       "Nimbus Mono PS", "FreeMono"};

// The pixel size of `family` whose height is nearest `height`; with `advance` > 0 only sizes
// whose character advance rounds to it count. Nothing (-1) when no size qualifies.
int bestPixelSize(const QString& family, int height, int advance, double* error)
{
  int best = -1;
  double bestError = 1e9;
  for (int size = 6; size <= 48; ++size) {
    QFont font(family);
    font.setPixelSize(size);
    font.setStyleHint(QFont::TypeWriter);
    const QFontMetricsF metrics(font);
    if (advance > 0 && std::lround(metrics.horizontalAdvance(QLatin1Char('0'))) != advance)
      continue;
    const double e = std::abs(metrics.height() - height);
    if (e < bestError) {
      bestError = e;
      best = size;
    }
  }
  *error = bestError;
  return best;
}

QFont sizedFont(const QString& family, int pixelSize)
{
  QFont font(family);
  font.setPixelSize(std::max(1, pixelSize));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setKerning(false);
  return font;
}

} // namespace

QFont ViewFont::tavixFace(int columnWidth, int lineHeight)
{
  static std::map<std::pair<int, int>, QFont> chosen;
  const auto key = std::make_pair(columnWidth, lineHeight);
  if (auto it = chosen.find(key); it != chosen.end())
    return it->second;
  const QStringList installed = QFontDatabase::families();
  QString bestFamily;
  int bestSize = -1;
  double bestError = 1e9;
  for (const char* candidate : TavixCandidates) {
    const QString family = QString::fromLatin1(candidate);
    if (!installed.contains(family))
      continue;
    double error = 0;
    const int size = bestPixelSize(family, lineHeight, columnWidth, &error);
    if (size > 0 && error < bestError) {
      bestError = error;
      bestFamily = family;
      bestSize = size;
    }
  }
  QFont font;
  if (bestSize > 0) {
    font = sizedFont(bestFamily, bestSize);
  } else {
    // No face has this advance: the nearest height of the system's fixed face; the column grid
    // still places every character.
    const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    double error = 0;
    font = sizedFont(family, bestPixelSize(family, lineHeight, 0, &error));
  }
  chosen.emplace(key, font);
  return font;
}

bool substitute(FontAttributes& attributes)
{
  if (attributes.faceName == "Tavix" || attributes.faceName == SystemMonospaced)
    return false;
  const QString face = QString::fromStdString(attributes.faceName);
  const qsizetype styles = QFontDatabase::families().contains(face) ? QFontDatabase::styles(face).size() : 0;
  if (styles > 1)
    return false;
  attributes.faceName = SystemMonospaced;
  attributes.maxBaselineExt = 20;
  attributes.averageCharWidth = 9;
  attributes.match = 0;
  return true;
}

bool ViewFont::Key::matches(const FontAttributes& attributes, int W) const
{
  return faceName == attributes.faceName && maxBaselineExt == attributes.maxBaselineExt &&
         averageCharWidth == attributes.averageCharWidth && selection == attributes.selection && columnWidth == W &&
         lineHeight == UserSettings.lineHeight;
}

void ViewFont::update()
{
  FontAttributes& attributes = UserSettings.fontAttributes;
  const int W = std::max(1, UserSettings.columnWidth);
  // Unchanged attributes were already looked at by substitute(), which asks the font database.
  if (m_key && m_key->matches(attributes, W))
    return;
  substitute(attributes);
  if (m_key && m_key->matches(attributes, W))
    return;
  m_key = Key{attributes.faceName, attributes.maxBaselineExt, attributes.averageCharWidth, attributes.selection, W,
              UserSettings.lineHeight};
  QFont font;
  if (attributes.faceName == "Tavix") {
    font = tavixFace(W, attributes.maxBaselineExt);
  } else {
    const QString family = attributes.faceName == SystemMonospaced
                               ? QFontDatabase::systemFont(QFontDatabase::FixedFont).family()
                               : QString::fromStdString(attributes.faceName);
    double error = 0;
    font = sizedFont(family, bestPixelSize(family, attributes.maxBaselineExt, 0, &error));
  }
  font.setBold((attributes.selection & 0x20) != 0);
  font.setItalic((attributes.selection & 0x01) != 0);
  // Characters stand on the column grid: stretch or squeeze the face's own advance to W, so that
  // one text call per run still puts every character in its column.
  const double advance = QFontMetricsF(font).horizontalAdvance(QLatin1Char('0'));
  if (std::abs(advance - W) > 0.01)
    font.setLetterSpacing(QFont::AbsoluteSpacing, W - advance);
  m_font1 = font;
  m_font2 = font;
  m_font2.setUnderline(true);
  m_descender = QFontMetrics(m_font1).descent();
  m_glyphs = GlyphTable{};
  QFont plain = m_font1;
  plain.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  m_glyphs.font = QRawFont::fromFont(plain);
  if (m_glyphs.font.isValid()) {
    QChar characters[256];
    for (int b = 0; b < 256; ++b)
      characters[b] = QChar(cp437ToUnicode(static_cast<uint8_t>(b)));
    int count = 256;
    m_glyphs.valid = m_glyphs.font.glyphIndexesForChars(characters, 256, m_glyphs.glyphs, &count) && count == 256;
  }
  // How far the tallest glyph (an accented capital, a box-drawing line) reaches above its band.
  const int bandAbove = UserSettings.lineHeight - m_descender;
  int top = QFontMetrics(m_font1).ascent();
  if (m_glyphs.valid)
    for (const quint32 glyph : m_glyphs.glyphs)
      if (glyph != 0)
        top = std::max(top, static_cast<int>(std::ceil(-m_glyphs.font.boundingRect(glyph).top())));
  m_overhang = std::clamp(top - bandAbove, 0, std::max(0, UserSettings.lineHeight - 1));
}

const GlyphTable& ViewFont::glyphTable()
{
  update();
  return m_glyphs;
}

const QFont& ViewFont::font1()
{
  update();
  return m_font1;
}

const QFont& ViewFont::font2()
{
  update();
  return m_font2;
}

int ViewFont::descender()
{
  update();
  return m_descender;
}

int ViewFont::overhang()
{
  update();
  return m_overhang;
}
