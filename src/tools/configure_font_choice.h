#pragma once
// The Font page's logic: the faces and point sizes it lists from the installed fonts' metrics,
// the Bold/Italic/Normal choice and what Enter makes of the chosen font.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/user_settings.h"

class SettingsStore;

// What the page knows of one installed font, at one nominal size.
struct FontMetricsRecord {
  std::string faceName;
  int nominalPointSize = 0;  // decipoints
  bool outline = false;      // outline fonts are never offered
  int32_t maxBaselineExt = 0;
  int32_t averageCharWidth = 0;
  int32_t match = 0;
};

// The faces of the fonts that are not outline fonts, each once, in ascending order.
std::vector<std::string> listedFaces(const std::vector<FontMetricsRecord>& fonts);
// The point sizes of a face as "%2.2hd" of points, each once, in ascending text order.
std::vector<std::string> listedPointSizes(const std::vector<FontMetricsRecord>& fonts, const std::string& face);
// The first font of the face at that point size (at most 3 characters are read) that is not an
// outline font and is at least as high as wide.
const FontMetricsRecord* findFont(const std::vector<FontMetricsRecord>& fonts, const std::string& face,
                                  const std::string& pointText);

// The point text under which `face` offers the font the views use now (`lineHeight` x
// `charWidth`). A listed face with no such size gets one, put first so that choosing its text
// finds it: the page must be able to show the font in force, or Enter at once would change it.
// Empty when the face is not listed.
std::string listCurrentFont(std::vector<FontMetricsRecord>& fonts, const std::string& face, int lineHeight,
                            int charWidth);

class ConfigureFontChoice {
public:
  // The default attributes with the face given, neither bold nor italic.
  explicit ConfigureFontChoice(const std::string& faceName);
  // The font in force: its face, sizes and style, so that Enter with nothing chosen keeps it.
  static ConfigureFontChoice current(const UserSettingsRecord& settings);

  const FontAttributes& attributes() const { return m_attributes; }
  int16_t bold() const { return m_bold; }
  int16_t italic() const { return m_italic; }

  void chooseBold();
  void chooseItalic();
  void chooseNormal();
  // A point size was chosen: the font found takes over the attributes' sizes and face.
  const FontMetricsRecord* choosePoint(const std::vector<FontMetricsRecord>& fonts, const std::string& face,
                                       const std::string& pointText);
  // Enter: the chosen font becomes the view font and is written at once; a face and size that
  // match no font still apply the attributes as they stand.
  void enter(const std::vector<FontMetricsRecord>& fonts, const std::string& face, const std::string& pointText,
             UserSettingsRecord& settings, SettingsStore& store);

private:
  void take(const FontMetricsRecord& font);

  FontAttributes m_attributes;
  int16_t m_bold = 0;
  int16_t m_italic = 0;
};
