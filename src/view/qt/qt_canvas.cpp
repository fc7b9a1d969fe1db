#include "view/qt/qt_canvas.h"

#include <algorithm>
#include <cstdint>

#include <QGlyphRun>
#include <QPainter>
#include <QVarLengthArray>

#include "settings/colour_table.h"
#include "settings/user_settings.h"
#include "document/record_index.h"
#include "settings/code_page_437.h"

namespace {

QColor rgbColour(uint32_t rgb)
{
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

QColor colourOf(int index, uint32_t backRgb)
{
  return rgbColour(colourRgb(index, backRgb));
}

} // namespace

QtCanvas::QtCanvas(QPainter& painter, QPoint origin, const ViewMetrics& metrics, const QFont& font1,
                   const QFont& font2, const GlyphTable* glyphs, int overhang)
    : m_painter(painter), m_origin(origin), m_metrics(metrics), m_font1(font1), m_font2(font2),
      m_backRgb(colourRgb(UserSettings.backColour)), m_overhang(std::max(0, overhang)),
      m_glyphs(glyphs != nullptr && glyphs->valid ? glyphs : nullptr)
{
  m_painter.setFont(m_font1);
}

QRect QtCanvas::qtRect(int left, int bottom, int right, int top) const
{
  // An exit module may give any corners, INT_MIN to INT_MAX: reckoned wide and kept to a range
  // far beyond any window, they can neither overflow nor lose the part that is on the window.
  static constexpr int64_t Reach = int64_t{1} << 24;
  const auto keep = [](int64_t v) { return static_cast<int>(std::clamp(v, -Reach, Reach)); };
  const int x0 = keep(int64_t{m_origin.x()} + left);
  const int x1 = keep(int64_t{m_origin.x()} + right);
  const int y0 = keep(int64_t{m_origin.y()} - top);
  const int y1 = keep(int64_t{m_origin.y()} - bottom);
  return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
}

void QtCanvas::drawText(int x, int y, const char* text, int length, int colour, int background, FontVariant font)
{
  drawRun(x, y, text, length, colourOf(colour, m_backRgb), colourOf(background, m_backRgb), font);
}

void QtCanvas::drawTextRgb(int x, int y, const char* text, int length, uint32_t colour, uint32_t background)
{
  drawRun(x, y, text, length, rgbColour(colour), rgbColour(background), FontVariant::Normal);
}

void QtCanvas::fillRectRgb(int left, int bottom, int right, int top, uint32_t colour)
{
  endLineClip();
  if (right > left && top > bottom)
    m_painter.fillRect(qtRect(left, bottom, right, top), rgbColour(colour));
}

QtCanvas::~QtCanvas()
{
  endLineClip();
}

void QtCanvas::clipToLine(int y)
{
  if (m_lineClipped && m_lineClip == y)
    return;
  endLineClip();
  // Some glyphs (box drawing, accented capitals) reach past the line band. Below it they are
  // cut, and above it they reach no further than the overhang, which every paint of the line
  // above also draws (the lines are painted top down, so they show over its lowest rows): a
  // line then looks the same whether it is painted with its neighbours or alone, and any
  // repaint of a part equals a full paint.
  // The strip above the first line stays the background's, so that moving the lines up or down
  // never has to paint it again.
  const int top = std::min(m_metrics.bandTop(y) + m_overhang,
                           std::max(m_metrics.bandTop(y), m_metrics.bandTop(m_metrics.baselineOfRow(1))));
  m_painter.save();
  m_painter.setClipRect(qtRect(m_metrics.margin, m_metrics.bandBottom(y), m_metrics.width, top), Qt::IntersectClip);
  m_lineClip = y;
  m_lineClipped = true;
}

void QtCanvas::endLineClip()
{
  if (!m_lineClipped)
    return;
  m_painter.restore();
  m_lineClipped = false;
}

void QtCanvas::drawRun(int x, int y, const char* text, int length, const QColor& colour, const QColor& background,
                       FontVariant font)
{
  if (length <= 0 || text == nullptr)
    return;
  const int count = std::min(length, MaxRecordLength);
  // One clip for all the runs of a line: setting it for every run costs more than drawing.
  clipToLine(y);
  if (m_encoding != TextEncoding::Cp437 && !isAscii(text, static_cast<size_t>(count))) {
    m_painter.setPen(colour);
    drawCharacters(x, y, text, count, background, font);
    return;
  }
  m_painter.fillRect(qtRect(x, m_metrics.bandBottom(y), x + count * m_metrics.columnWidth, m_metrics.bandTop(y)),
                     background);
  m_painter.setPen(colour);
  if (m_glyphs != nullptr && drawGlyphs(x, y, text, count, font))
    return;
  QChar characters[MaxRecordLength];
  for (int i = 0; i < count; ++i)
    characters[i] = QChar(cp437ToUnicode(static_cast<uint8_t>(text[i])));
  m_painter.setFont(font == FontVariant::Underscored ? m_font2 : m_font1);
  m_painter.drawText(QPoint(m_origin.x() + x, m_origin.y() - y), QString::fromRawData(characters, count));
}

bool QtCanvas::drawGlyphs(int x, int y, const char* text, int count, FontVariant font)
{
  // Positioned glyphs skip text shaping, which a fixed grid of one glyph per byte never needs.
  quint32 glyphs[MaxRecordLength];
  QPointF positions[MaxRecordLength];
  for (int i = 0; i < count; ++i) {
    glyphs[i] = m_glyphs->glyphs[static_cast<uint8_t>(text[i])];
    if (glyphs[i] == 0)
      return false;
    positions[i] = QPointF(i * m_metrics.columnWidth, 0);
  }
  QGlyphRun run;
  run.setRawFont(m_glyphs->font);
  run.setRawData(glyphs, positions, count);
  const QPointF baseline(m_origin.x() + x, m_origin.y() - y);
  m_painter.drawGlyphRun(baseline, run);
  if (font == FontVariant::Underscored) {
    // A glyph run draws no underline of its own: font 2's underscore is drawn here.
    const int thickness = std::max(1, qRound(m_glyphs->font.lineThickness()));
    const int below = std::max(1, qRound(m_glyphs->font.underlinePosition()));
    m_painter.fillRect(QRect(static_cast<int>(baseline.x()), static_cast<int>(baseline.y()) + below,
                             count * m_metrics.columnWidth, thickness),
                       m_painter.pen().color());
  }
  return true;
}

void QtCanvas::drawCharacters(int x, int y, const char* text, int count, const QColor& background, FontVariant font)
{
  const int W = m_metrics.columnWidth;
  quint32 glyphs[MaxRecordLength];
  QPointF positions[MaxRecordLength];
  int glyphCount = 0;
  int columns = 0;
  struct Fallback {
    QString text;
    int column;
  };
  QVarLengthArray<Fallback, 16> fallbacks;
  for (int at = 0; at < count;) {
    const DecodedCharacter c = decodeCharacter(m_encoding, text, count, at);
    const char32_t code = c.code;
    const QString character = QString::fromUcs4(&code, 1);
    quint32 glyph = 0;
    if (m_glyphs != nullptr && code < 0x80)
      glyph = m_glyphs->glyphs[static_cast<uint8_t>(text[at])];
    else if (m_glyphs != nullptr) {
      const QList<quint32> found = m_glyphs->font.glyphIndexesForString(character);
      glyph = found.size() == 1 ? found[0] : 0;
    }
    if (glyph != 0) {
      glyphs[glyphCount] = glyph;
      // A wide glyph of a fixed face is one column wide: it is centred on its two.
      positions[glyphCount++] = QPointF(columns * W + (c.columns - 1) * W / 2, 0);
    } else {
      fallbacks.append(Fallback{character, columns});
    }
    columns += c.columns;
    at += c.length;
  }
  m_painter.fillRect(qtRect(x, m_metrics.bandBottom(y), x + columns * W, m_metrics.bandTop(y)), background);
  const QPointF baseline(m_origin.x() + x, m_origin.y() - y);
  if (glyphCount > 0) {
    QGlyphRun run;
    run.setRawFont(m_glyphs->font);
    run.setRawData(glyphs, positions, glyphCount);
    m_painter.drawGlyphRun(baseline, run);
  }
  // Characters the view's face has no glyph for (most of all wide ones) come from whichever
  // installed face has them.
  m_painter.setFont(font == FontVariant::Underscored ? m_font2 : m_font1);
  for (const Fallback& fallback : fallbacks)
    m_painter.drawText(QPointF(baseline.x() + fallback.column * W, baseline.y()), fallback.text);
  if (font == FontVariant::Underscored && m_glyphs != nullptr) {
    const int thickness = std::max(1, qRound(m_glyphs->font.lineThickness()));
    const int below = std::max(1, qRound(m_glyphs->font.underlinePosition()));
    m_painter.fillRect(QRect(static_cast<int>(baseline.x()), static_cast<int>(baseline.y()) + below, columns * W,
                             thickness),
                       m_painter.pen().color());
  }
}

void QtCanvas::fillRect(int left, int bottom, int right, int top, int colour)
{
  endLineClip();
  if (right > left && top > bottom)
    m_painter.fillRect(qtRect(left, bottom, right, top), colourOf(colour, m_backRgb));
}

void QtCanvas::drawVerticalLine(int x, int bottom, int top, int colour)
{
  endLineClip();
  m_painter.fillRect(qtRect(x, bottom, x + 1, top), colourOf(colour, m_backRgb));
}

void QtCanvas::drawCaret(int x, int y, int width, int height)
{
  endLineClip();
  // The cursor covers its line's band and inverts what lies under it, so it shows on any colour.
  const int bottom = m_metrics.bandBottom(y);
  const QRect rect = qtRect(x, bottom, x + (width > 0 ? width : 2), bottom + height);
  m_caretRect = rect;
  if (!m_caretShown)
    return;
  m_painter.save();
  m_painter.setCompositionMode(QPainter::RasterOp_NotDestination);
  if (width > 0) {
    m_painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), Qt::black);
    m_painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), Qt::black);
    m_painter.fillRect(QRect(rect.left(), rect.top() + 1, 1, rect.height() - 2), Qt::black);
    m_painter.fillRect(QRect(rect.right(), rect.top() + 1, 1, rect.height() - 2), Qt::black);
  } else {
    m_painter.fillRect(rect, Qt::black);
  }
  m_painter.restore();
}
