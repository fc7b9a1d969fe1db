/*
 * Checks the colour choices and the slider arithmetic of the configure dialog. A chosen name is
 * passed as its position in the name list, and entering it sets the item's field in the settings
 * record and writes the same value to the store under the item's key. The store is a fake that
 * keeps the writes for inspection. The slider tests turn a component into an arm position and
 * back, and exchange one component of a colour.
 */
#include <gtest/gtest.h>

#include "../fake_settings_store.h"
#include "settings/user_settings.h"
#include "tools/configure_colour_choice.h"
#include "tools/configure_slider.h"

namespace {

// Gives the position in the list, which is what enterColour takes, and not the colour index: BLUE
// is at 0 but has index 1. A name not in the list gives -1.
int nameNumber(const std::string& name)
{
  const auto& names = colourNameEntries();
  for (size_t k = 0; k < names.size(); ++k)
    if (names[k].name == name)
      return static_cast<int>(k);
  return -1;
}

TEST(ConfigureColours, NamesComeInListOrderWithTheirIndexes)
{
  const auto& names = colourNameEntries();
  ASSERT_EQ(names.size(), 22u);
  const struct {
    int at;
    const char* name;
    int index;
  } cases[] = {{0, "BLUE", 1}, {1, "DARKCYAN", 13}, {2, "BLACK", -1}, {15, "DEFAULT", -3},
               {16, "WHITE", -2}, {17, "ORANGE", 16}, {21, "COLOUR1", 20}};
  for (const auto& c : cases) {
    EXPECT_EQ(names[c.at].name, c.name) << c.at;
    EXPECT_EQ(names[c.at].index, c.index) << c.name;
  }
}

TEST(ConfigureColours, EnterSetsAndWritesTheItemsColour)
{
  const struct {
    int item;
    const char* name;
    const char* key;
    int stored;
  } cases[] = {
      {4, "DEFAULT", "Back_colour", 0},       // the background of DEFAULT is the background itself
      {0, "DEFAULT", "Text_colour", -3},
      {0, "RED", "Text_colour", 2},
      {9, "DEFAULT", "Cmt_back_colour", -3},  // only the Background item maps DEFAULT
      {8, "COLOUR1", "Balloon_colour", 20},
      {3, "BLACK", "Cmmt_colour", -1},
  };
  for (const auto& c : cases) {
    UserSettingsRecord settings;
    FakeSettingsStore store;
    ASSERT_TRUE(enterColour(settings, store, c.item, nameNumber(c.name))) << c.key;
    // The item table holds a pointer to the settings member, so one expression reads whichever
    // field the item sets.
    EXPECT_EQ(settings.*ColourItems[c.item].setting, c.stored) << c.key;
    ASSERT_EQ(store.writes, std::vector<std::string>{c.key});
    // The value must take exactly four bytes, matching the int32_t it is read back as.
    ASSERT_EQ(store.data[c.key].size(), 4u);
    EXPECT_EQ(store.get<int32_t>(c.key), c.stored) << c.key;
  }
}

TEST(ConfigureColours, EnterWithoutAChoiceWritesNothing)
{
  UserSettingsRecord settings;
  FakeSettingsStore store;
  EXPECT_FALSE(enterColour(settings, store, 0, std::nullopt));
  EXPECT_FALSE(enterColour(settings, store, std::nullopt, 3));
  // Item 10 is past the last item and is refused like a missing item or a missing colour.
  EXPECT_FALSE(enterColour(settings, store, 10, 3));
  EXPECT_TRUE(store.writes.empty());
  EXPECT_EQ(settings.textColour, 1);
}

TEST(ConfigureSlider, ArmPositionsAndComponents)
{
  // A full component reaches the end of the shaft, and the end gives the full component back.
  EXPECT_EQ(sliderArmPosition(150, 255), 150);
  // 150 * 128 / 255 is 75.3, rounded up to 76. On the way back 76 * 255 / 150 is 129.2, rounded
  // down to 129, so a component can come back one higher than it went in.
  EXPECT_EQ(sliderArmPosition(150, 128), 76);
  EXPECT_EQ(sliderArmPosition(150, 0), 0);
  EXPECT_EQ(sliderArmPosition(150, 1), 1);  // rounded up
  EXPECT_EQ(sliderComponent(150, 150), 255);
  EXPECT_EQ(sliderComponent(0, 150), 0);
  EXPECT_EQ(sliderComponent(76, 150), 129);  // rounded down
  // A shaft without length gives 0, where the plain formula would divide by zero.
  EXPECT_EQ(sliderComponent(10, 0), 0);
}

TEST(ConfigureSlider, OneComponentChangesAlone)
{
  EXPECT_EQ(colourComponent(0xFFFF80, ColourComponent::Red), 0xFF);
  EXPECT_EQ(colourComponent(0x12FF80, ColourComponent::Green), 0xFF);
  EXPECT_EQ(colourComponent(0xFFFF80, ColourComponent::Blue), 0x80);
  // Red is the high byte, green the middle and blue the low one, and the other two bytes must come
  // through unchanged.
  EXPECT_EQ(withColourComponent(0xFFFF80, ColourComponent::Red, 0x12), 0x12FF80u);
  EXPECT_EQ(withColourComponent(0xFFFF80, ColourComponent::Green, 0), 0xFF0080u);
  EXPECT_EQ(withColourComponent(0xFFFF80, ColourComponent::Blue, 0xFF), 0xFFFFFFu);
}

} // namespace
