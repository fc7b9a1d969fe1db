/*
 * Lists faces and point sizes from a set of font metrics, turns a chosen face and point text back
 * into one record, and puts the result into the user settings. The text that pointText makes is
 * what findFont reads back, so both must keep the same unit and rounding. A ConfigureFontChoice
 * gathers face, sizes and style while choices are made; the settings change only in enter.
 */
#include "tools/configure_font_choice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr uint16_t SelectionBold = 0x20;
constexpr uint16_t SelectionItalic = 0x01;

// The list must already be sorted, since the binary search finds both the place and an equal
// entry. The order is that of text: "100" comes before "12".
void insertSortedOnce(std::vector<std::string>& list, const std::string& text)
{
  const auto at = std::lower_bound(list.begin(), list.end(), text);
  if (at == list.end() || *at != text)
    list.insert(at, text);
}

std::string pointText(int decipoints)
{
  char text[16];
  // Whole points only, the rest is cut off: 80 gives "08" and 125 gives "12".
  std::snprintf(text, sizeof text, "%2.2hd", static_cast<short>(decipoints / 10));
  return text;
}

} // namespace

std::vector<std::string> listedFaces(const std::vector<FontMetricsRecord>& fonts)
{
  std::vector<std::string> faces;
  for (const auto& font : fonts)
    if (!font.outline)
      insertSortedOnce(faces, font.faceName.substr(0, 31));
  return faces;
}

std::vector<std::string> listedPointSizes(const std::vector<FontMetricsRecord>& fonts, const std::string& face)
{
  std::vector<std::string> sizes;
  const std::string name = face.substr(0, 31);
  for (const auto& font : fonts)
    if (!font.outline && font.faceName == name)
      insertSortedOnce(sizes, pointText(font.nominalPointSize));
  return sizes;
}

// The result points into `fonts`, so it is good only until that vector changes, as it does when
// listCurrentFont inserts a record.
const FontMetricsRecord* findFont(const std::vector<FontMetricsRecord>& fonts, const std::string& face,
                                  const std::string& point)
{
  const int decipoints = std::atoi(point.substr(0, 3).c_str()) * 10;
  const std::string name = face.substr(0, 31);
  for (const auto& font : fonts)
    if (font.faceName == name && font.nominalPointSize == decipoints && !font.outline &&
        font.maxBaselineExt >= font.averageCharWidth)
      return &font;
  return nullptr;
}

std::string listCurrentFont(std::vector<FontMetricsRecord>& fonts, const std::string& face, int lineHeight,
                            int charWidth)
{
  const std::string name = face.substr(0, 31);
  bool listed = false;
  for (const auto& font : fonts) {
    if (font.outline || font.faceName != name)
      continue;
    listed = true;
    // Equal measures are not enough: the text must lead back to this very record. A font of 125
    // decipoints shows as "12", which findFont takes as 120.
    if (font.maxBaselineExt == lineHeight && font.averageCharWidth == charWidth &&
        findFont(fonts, name, pointText(font.nominalPointSize)) == &font)
      return pointText(font.nominalPointSize);
  }
  // findFont refuses a font wider than high, so a record with such measures could not be found
  // again.
  if (!listed || lineHeight < charWidth || lineHeight <= 0)
    return {};
  // A point is 4/3 of a pixel on a screen of 96 dots per inch.
  FontMetricsRecord record;
  record.faceName = name;
  // A height of 16 gives 12 points, stored as 120; the limits keep the text at two digits.
  record.nominalPointSize = std::clamp((lineHeight * 3 / 4), 1, 99) * 10;
  record.maxBaselineExt = lineHeight;
  record.averageCharWidth = charWidth;
  record.match = 0;
  // findFont takes the first match, so in front this record wins over another of the same face and
  // size.
  fonts.insert(fonts.begin(), record);
  return pointText(record.nominalPointSize);
}

ConfigureFontChoice::ConfigureFontChoice(const std::string& faceName)
{
  m_attributes.faceName = faceName;
}

ConfigureFontChoice ConfigureFontChoice::current(const UserSettingsRecord& settings)
{
  ConfigureFontChoice choice(settings.font);
  choice.m_attributes.maxBaselineExt = settings.chrh;
  choice.m_attributes.averageCharWidth = settings.chrw;
  if (settings.fontAttributes.faceName == settings.font)
    choice.m_attributes.match = settings.fontAttributes.match;
  // With both flags set italic wins, as a choice holds one style at most.
  if (settings.italic != 0)
    choice.chooseItalic();
  else if (settings.bold != 0)
    choice.chooseBold();
  return choice;
}

void ConfigureFontChoice::chooseBold()
{
  m_bold = 1;
  m_italic = 0;
  m_attributes.selection = SelectionBold;
}

void ConfigureFontChoice::chooseItalic()
{
  m_italic = 1;
  m_bold = 0;
  m_attributes.selection = SelectionItalic;
}

void ConfigureFontChoice::chooseNormal()
{
  m_bold = 0;
  m_italic = 0;
  m_attributes.selection = 0;
}

// The style is left alone, so Bold or Italic chosen earlier survives a change of font.
void ConfigureFontChoice::take(const FontMetricsRecord& font)
{
  m_attributes.match = font.match;
  m_attributes.maxBaselineExt = font.maxBaselineExt;
  m_attributes.averageCharWidth = font.averageCharWidth;
  m_attributes.faceName = font.faceName;
}

const FontMetricsRecord* ConfigureFontChoice::choosePoint(const std::vector<FontMetricsRecord>& fonts,
                                                          const std::string& face, const std::string& point)
{
  const FontMetricsRecord* font = findFont(fonts, face, point);
  if (font != nullptr)
    take(*font);
  return font;
}

void ConfigureFontChoice::enter(const std::vector<FontMetricsRecord>& fonts, const std::string& face,
                                const std::string& point, UserSettingsRecord& settings, SettingsStore& store)
{
  if (const FontMetricsRecord* font = findFont(fonts, face, point)) {
    take(*font);
    settings.chrh = font->maxBaselineExt;
    settings.chrw = font->averageCharWidth;
  }
  settings.font = m_attributes.faceName.substr(0, 31);
  settings.bold = m_bold;
  settings.italic = m_italic;
  settings.computeDerived();
  // The view font is the page's record itself: without a match its sizes may differ from
  // "Chrh" and "Chrw", which go on giving the line height and the column width.
  settings.fontAttributes = m_attributes;
  // Written last, when the record holds all the changes above.
  writeFontSettings(store, settings);
}
