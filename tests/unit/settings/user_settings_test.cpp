/*
 * Checks how the settings record is filled from a store at start and written back at exit. The
 * fake store keeps values as bytes in data and text in strings, and logs the names asked for in
 * reads and writes, so the tests can check order as well as values. COLOUR1 and the profile name
 * have readers of their own, apart from readStartSettings. The last test joins both directions:
 * what writeExitSettings puts out is read into a fresh record.
 */
#include <gtest/gtest.h>

#include "../fake_settings_store.h"
#include "settings/user_settings.h"

namespace {

TEST(UserSettings, EmptyProfileGivesTheDefaults)
{
  FakeSettingsStore store;
  UserSettingsRecord s;
  readColour1(store, s);
  readStartSettings(store, s);
  EXPECT_EQ(readProfileName(store), "");
  EXPECT_EQ(s.mainX, 0);
  EXPECT_EQ(s.mainY, 60);
  EXPECT_EQ(s.mainW, 635);
  EXPECT_EQ(s.mainH, 420);
  EXPECT_EQ(s.toolBar, 0);
  EXPECT_EQ(s.toolMenu, 1);
  EXPECT_EQ(s.toolBarSize, 40);
  EXPECT_EQ(s.keyword, 1);
  EXPECT_EQ(s.tab + s.statementNo + s.include + s.grid, 0);
  const int colours[] = {s.textColour, s.cmmtColour, s.locateColour, s.highColour, s.branchColour,
                         s.backColour, s.gridColour, s.selectColour, s.balloonColour, s.cmtBackColour};
  const int expected[] = {1, 13, 4, 2, 14, 0, 4, 15, 6, 0};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(colours[i], expected[i]) << i;
  EXPECT_EQ(s.colour1, 0xFFFF80u);
  EXPECT_EQ(s.font, "Tavix");
  EXPECT_EQ(s.swpTool.cx, 400);
  EXPECT_EQ(s.swpTool.cy, 74);
  EXPECT_EQ(s.toolButtons[0].commandId, 871);
  // Slots 0 and 17 check both ends of a run of command numbers: 871 + 17 = 888.
  EXPECT_EQ(s.toolButtons[17].commandId, 888);
  EXPECT_STREQ(s.commandStr[1].data(), "nasm -f elf64 %");
  EXPECT_EQ(s.lineHeight, 14);
  EXPECT_EQ(s.columnWidth, 8);
  // The margin is not among the stored names; it is 6 at this default width of 8 and 8 at the
  // width of 12 in the next test.
  EXPECT_EQ(s.TextMarginX, 6);
}

TEST(UserSettings, ReadOrderAndWrongSizedValues)
{
  FakeSettingsStore store;
  store.put<int32_t>("Main_x", 123);
  store.put<int16_t>("Main_y", 7);        // 2 bytes where 4 are stored: ignored
  store.put<int64_t>("Text_colour", 5);   // 8 bytes: ignored
  store.put<int32_t>("Chrw", 12);
  store.put<int16_t>("Bold", 1);
  store.put<int16_t>("Italic", 1);
  // These 46 characters are cut to the 31 checked below, which end after "goes". The profile path
  // at the end of this test is just as long but must not be cut.
  store.strings["Font"] = "A very long face name that goes past the limit";
  UserSettingsRecord s;
  readStartSettings(store, s);
  EXPECT_EQ(s.mainX, 123);
  EXPECT_EQ(s.mainY, 60);
  EXPECT_EQ(s.textColour, 1);
  EXPECT_EQ(s.columnWidth, 12);
  EXPECT_EQ(s.TextMarginX, 8);
  EXPECT_EQ(s.fontAttributes.selection, 0x01);  // italic wins
  EXPECT_EQ(s.font.size(), 31u);
  // A name is logged even when its value is absent or ignored for its size, so the list is the
  // same whatever the store holds. COLOUR1 is not in it, because only readColour1 asks for that
  // name.
  const std::vector<std::string> order = {
      "Tool_menu",     "Tool_bar_sze", "Tool_bar",       "Main_x",        "Main_y",      "Main_h",
      "Main_w",        "Text_colour",  "Cmmt_colour",    "Locate_colour", "High_colour", "Branch_colour",
      "Back_colour",   "Grid_colour",  "Select_colour",  "Balloon_colour", "Cmt_back_colour", "Chrh",
      "Chrw",          "Font",         "Bold",           "Italic",        "swp_Tool",    "ToolButtons",
      "command_str",   "Recent_files"};
  EXPECT_EQ(store.reads, order);
  // The profile is a file name: a long path comes back whole.
  const std::string profile = "/home/someone/projects/languages/site-wide.prf";
  store.strings["Profile"] = profile;
  EXPECT_EQ(readProfileName(store), profile);
}

TEST(UserSettings, ExitWritesInOrderAndSkipsTheWindowWhileMaximised)
{
  UserSettingsRecord s;
  s.mainX = 10;
  // Both handles get values other than 0, so that the zeros found in the stored table show that
  // the writer cleared them and did not just copy an empty slot. The command number beside them
  // must survive.
  s.toolButtons[0].buttonWindow = 77;
  s.toolButtons[0].pictureHandle = 88;
  {
    FakeSettingsStore store;
    writeExitSettings(store, s, true, true);
    const std::vector<std::string> order = {"Main_x",   "Main_y",  "Main_h",   "Main_w",      "Tool_menu",
                                            "Tool_bar_sze", "Tool_bar", "COLOUR1", "swp_Tool", "ToolButtons",
                                            "command_str", "Recent_files"};
    EXPECT_EQ(store.writes, order);
    EXPECT_EQ(store.get<int32_t>("Main_x"), 10);
    // These are the sizes of whole tables stored as bytes, so a change to the layout of their
    // types shows up here.
    EXPECT_EQ(store.data["ToolButtons"].size(), 720u);
    EXPECT_EQ(store.data["swp_Tool"].size(), 36u);
    EXPECT_EQ(store.data["command_str"].size(), 384u);
    const auto buttons = store.get<ToolButtonTable>("ToolButtons");
    EXPECT_EQ(buttons[0].buttonWindow, 0u);
    EXPECT_EQ(buttons[0].pictureHandle, 0u);
    EXPECT_EQ(buttons[0].commandId, 871);
  }
  {
    FakeSettingsStore store;
    writeExitSettings(store, s, false, false);
    EXPECT_EQ(store.data.count("Main_x"), 0u);
    EXPECT_EQ(store.data.count("swp_Tool"), 0u);
    // With the four Main_ values left out, the rest still starts at its usual first name.
    EXPECT_EQ(store.writes.front(), "Tool_menu");
  }
}

TEST(UserSettings, StoredValuesComeBack)
{
  FakeSettingsStore store;
  UserSettingsRecord written;
  written.mainW = 900;
  written.toolBar = 1;
  written.colour1 = 0x123456;
  // snprintf turns the doubled sign into one, so the stored command ends in a single %, as the
  // default command does.
  std::snprintf(written.commandStr[2].data(), CommandStringSize, "ld -o out %%");
  written.recentFiles.opened("/src/old.c");
  // The byte E9 followed by a blank is not valid UTF-8, so this path comes back equal only if its
  // bytes are kept as they are.
  written.recentFiles.opened("/src/caf\xe9 bar.asm");
  writeExitSettings(store, written, true, false);
  UserSettingsRecord read;
  readColour1(store, read);
  readStartSettings(store, read);
  EXPECT_EQ(read.mainW, 900);
  EXPECT_EQ(read.toolBar, 1);
  EXPECT_EQ(read.colour1, 0x123456u);
  EXPECT_STREQ(read.commandStr[2].data(), "ld -o out %");
  EXPECT_EQ(read.swpTool.cx, 400);
  // The file opened last comes first, so the list is the reverse of the calls above.
  EXPECT_EQ(read.recentFiles.paths(), (std::vector<std::string>{"/src/caf\xe9 bar.asm", "/src/old.c"}));
}

} // namespace
