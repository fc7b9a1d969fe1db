#pragma once
// The program's global settings: every stored key with its default, the options that start
// fresh each run, and the font attributes and sizes derived from them.

#include <array>
#include <cstdint>
#include <string>

#include "settings/recent_files.h"
#include "settings/tool_button.h"

class SettingsStore;

// The host's window-position record as the tool bar position is stored: 36 bytes.
struct WindowPositionRecord {
  int32_t flags;
  int32_t cy;
  int32_t cx;
  int32_t y;
  int32_t x;
  uint32_t insertBehind;
  uint32_t window;
  uint32_t reserved[2];
};
static_assert(sizeof(WindowPositionRecord) == 36);

// The logical font every view, the Edit Line box and the font sample are drawn with.
struct FontAttributes {
  int16_t recordLength = 56;
  uint16_t selection = 0;  // 0x20 bold, 0x01 italic
  int32_t match = 0;
  std::string faceName = "Tavix";
  uint8_t registry = 0;
  uint16_t codePage = 437;
  int32_t maxBaselineExt = 14;
  int32_t averageCharWidth = 8;
  uint16_t type = 0;
  uint16_t fontUse = 2;
};

constexpr int CommandStringSize = 128;
constexpr int CommandStrings = 3;
using CommandStringTable = std::array<std::array<char, CommandStringSize>, CommandStrings>;

struct UserSettingsRecord {
  // Stored under "Tavix"; the defaults are in force until a key of the right size is read.
  std::string profile;        // "Profile", a file name kept whole
  int16_t toolMenu = 1;       // "Tool_menu"
  int32_t toolBarSize = 40;   // "Tool_bar_sze"
  int16_t toolBar = 0;        // "Tool_bar"
  int32_t mainX = 0;          // "Main_x"
  int32_t mainY = 60;         // "Main_y"
  int32_t mainH = 420;        // "Main_h"
  int32_t mainW = 635;        // "Main_w"
  int32_t textColour = 1;     // "Text_colour"
  int32_t cmmtColour = 13;    // "Cmmt_colour"
  int32_t locateColour = 4;   // "Locate_colour"
  int32_t highColour = 2;     // "High_colour"
  int32_t branchColour = 14;  // "Branch_colour"
  int32_t backColour = 0;     // "Back_colour"
  int32_t gridColour = 4;     // "Grid_colour"
  int32_t selectColour = 15;  // "Select_colour"
  int32_t balloonColour = 6;  // "Balloon_colour"
  int32_t cmtBackColour = 0;  // "Cmt_back_colour"
  int32_t chrh = 14;          // "Chrh"
  int32_t chrw = 8;           // "Chrw"
  std::string font = "Tavix"; // "Font", at most 31 characters
  int16_t bold = 0;           // "Bold"
  int16_t italic = 0;         // "Italic"
  WindowPositionRecord swpTool{};  // "swp_Tool"
  ToolButtonTable toolButtons{};   // "ToolButtons"
  CommandStringTable commandStr{}; // "command_str"
  uint32_t colour1 = 0xFFFF80;     // "COLOUR1", colour table entry 20
  RecentFiles recentFiles;         // "Recent_files": the files opened lately, for the Recent list

  // Not stored: each run starts with these.
  int16_t tab = 0;          // command 401
  int16_t statementNo = 0;  // command 402
  int16_t keyword = 1;      // command 403
  int16_t include = 0;      // command 404
  int16_t grid = 0;         // command 405

  // Derived from "Chrh", "Chrw", "Font", "Bold" and "Italic".
  FontAttributes fontAttributes;
  int32_t lineHeight = 14;
  int32_t columnWidth = 8;
  int32_t TextMarginX = 6;

  UserSettingsRecord();
  void computeDerived();
};

extern UserSettingsRecord UserSettings;

void resetUserSettings();

// "Profile": the stored language profile name, read before anything else; empty when absent.
std::string readProfileName(SettingsStore& store);
// "COLOUR1", read while the main frame is being created.
void readColour1(SettingsStore& store, UserSettingsRecord& settings);
// The rest, in the order of start-up: tool bar, window position, font defaults, the ten colours,
// "Chrh", "Chrw", "Font", "Bold", "Italic", "swp_Tool", "ToolButtons", "command_str", and then
// "Recent_files".
void readStartSettings(SettingsStore& store, UserSettingsRecord& settings);
// What the program writes at exit. The window position only while the main frame is neither
// minimised nor maximised; "swp_Tool" only while the tool bar dialog exists; "Recent_files" last.
// Then the store is flushed: the one write of the settings file in a run.
void writeExitSettings(SettingsStore& store, const UserSettingsRecord& settings, bool mainFrameNormal,
                       bool toolBarDialogExists);
// The colour and font keys, which their dialogs write at the moment they change (the store keeps
// them until the exit's flush).
void writeColourSettings(SettingsStore& store, const UserSettingsRecord& settings);
void writeFontSettings(SettingsStore& store, const UserSettingsRecord& settings);
