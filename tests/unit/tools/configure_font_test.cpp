/*
 * Checks how the configure dialog lists fonts, finds the one chosen and puts it in force. The
 * tests share one small font table; listing and finding work on it directly, while a
 * ConfigureFontChoice gathers the style and the last font picked until enter copies them to the
 * settings and the store.
 */
#include <gtest/gtest.h>

#include "../fake_settings_store.h"
#include "settings/user_settings.h"
#include "tools/configure_font_choice.h"

namespace {

std::vector<FontMetricsRecord> fonts()
{
  // Each row holds the face, the size in tenths of a point, a flag, the height, the width and a
  // match number. Fonts with the flag set are neither listed nor found, which is why Outline and
  // Mono 14 are missing from the results.
  return {
      {"Mono", 120, false, 20, 10, 1},
      {"Mono", 80, false, 12, 7, 2},
      {"Mono", 100, false, 16, 8, 3},
      {"Mono", 80, false, 13, 7, 4},  // a second font of a size: listed once, found second
      {"Outline", 100, true, 16, 8, 5},
      {"Courier", 100, false, 16, 8, 6},
      {"Mono", 140, true, 22, 11, 7},
      {"Wide", 100, false, 8, 9, 8},  // wider than high: listed, never chosen
  };
}

TEST(ConfigureFont, FacesAndSizesListed)
{
  EXPECT_EQ(listedFaces(fonts()), (std::vector<std::string>{"Courier", "Mono", "Wide"}));
  // Sizes are divided by ten, padded to two digits, sorted and listed once: 120, 80, 100 and 80
  // give 08, 10, 12.
  EXPECT_EQ(listedPointSizes(fonts(), "Mono"), (std::vector<std::string>{"08", "10", "12"}));
  EXPECT_TRUE(listedPointSizes(fonts(), "Outline").empty());
}

TEST(ConfigureFont, FindsTheFirstFontOfFaceAndSize)
{
  const auto list = fonts();
  ASSERT_NE(findFont(list, "Mono", "08"), nullptr);
  EXPECT_EQ(findFont(list, "Mono", "08")->match, 2);
  EXPECT_EQ(findFont(list, "Mono", "12")->match, 1);
  EXPECT_EQ(findFont(list, "Mono", "14"), nullptr);
  EXPECT_EQ(findFont(list, "Outline", "10"), nullptr);
  EXPECT_EQ(findFont(list, "Wide", "10"), nullptr);
  // Face names are compared with regard to case.
  EXPECT_EQ(findFont(list, "mono", "10"), nullptr);
}

TEST(ConfigureFont, StyleButtonsLeaveOneStyle)
{
  ConfigureFontChoice choice("Tavix");
  choice.chooseBold();
  EXPECT_EQ(choice.bold(), 1);
  // Bold is 0x20 and italic 0x01 in the selection. Each button clears the other style, so the two
  // bits are never set together here.
  EXPECT_EQ(choice.attributes().selection, 0x20);
  choice.chooseItalic();
  EXPECT_EQ(choice.bold(), 0);
  EXPECT_EQ(choice.italic(), 1);
  EXPECT_EQ(choice.attributes().selection, 0x01);
  choice.chooseNormal();
  EXPECT_EQ(choice.italic(), 0);
  EXPECT_EQ(choice.attributes().selection, 0);
}

TEST(ConfigureFont, EnterPutsTheFontInForceAndWritesIt)
{
  const auto list = fonts();
  UserSettingsRecord settings;
  FakeSettingsStore store;
  ConfigureFontChoice choice(settings.font);
  choice.chooseBold();
  choice.enter(list, "Mono", "12", settings, store);
  EXPECT_EQ(settings.chrh, 20);
  EXPECT_EQ(settings.chrw, 10);
  EXPECT_EQ(settings.lineHeight, 20);
  // The division is a whole-number one: 10 - 3 leaves a margin of 7.
  EXPECT_EQ(settings.TextMarginX, 10 - 10 / 3);
  EXPECT_EQ(settings.fontAttributes.faceName, "Mono");
  EXPECT_EQ(settings.fontAttributes.match, 1);
  EXPECT_EQ(settings.fontAttributes.selection, 0x20);
  EXPECT_EQ(store.strings["Font"], "Mono");
  EXPECT_EQ(store.get<int32_t>("Chrh"), 20);
  EXPECT_EQ(store.get<int32_t>("Chrw"), 10);
  // The style flags are stored in two bytes, while the character sizes are read back as four.
  EXPECT_EQ(store.data["Bold"].size(), 2u);
  EXPECT_EQ(store.get<int16_t>("Bold"), 1);
  EXPECT_EQ(store.get<int16_t>("Italic"), 0);
}

TEST(ConfigureFont, EnterWithoutAMatchKeepsTheSizesButAppliesTheRest)
{
  const auto list = fonts();
  UserSettingsRecord settings;
  FakeSettingsStore store;
  ConfigureFontChoice choice(settings.font);
  // Courier 10 is picked first, then enter is given size 99, which no font has. The height stays
  // 14 instead of becoming 16; the width proves nothing, being 8 either way. Face, style and the
  // attributes of the picked font still go through.
  ASSERT_NE(choice.choosePoint(list, "Courier", "10"), nullptr);
  choice.chooseItalic();
  choice.enter(list, "Courier", "99", settings, store);
  EXPECT_EQ(settings.chrh, 14);
  EXPECT_EQ(settings.chrw, 8);
  EXPECT_EQ(settings.font, "Courier");
  EXPECT_EQ(settings.fontAttributes.maxBaselineExt, 16);  // the last font chosen
  EXPECT_EQ(store.get<int32_t>("Chrh"), 14);
  EXPECT_EQ(store.get<int16_t>("Italic"), 1);
}

} // namespace
