#include "settings/user_settings.h"

#include <cstring>

#include "settings/settings_store.h"

UserSettingsRecord UserSettings;

namespace {

// This host's C compiler, assembler and a link of the file into a program: the tools the
// compile commands first name are those found here. A stored "command_str" replaces them.
constexpr const char* DefaultCommands[CommandStrings] = {
    "cc -c -Wall %",
    "nasm -f elf64 %",
    "cc -o a.out %",
};

// Reads a fixed-size value; a key that is absent or of another size keeps the default.
template <typename T>
void readFixed(SettingsStore& store, std::string_view key, T& value)
{
  if (auto data = store.readData(key); data && data->size() == sizeof(T))
    std::memcpy(&value, data->data(), sizeof(T));
}

// As readFixed, but a value of the right size that `sound` rejects is damage too: a character
// height of 0, a colour the table has no entry for, a window a million pixels off the screen.
template <typename T, typename Sound>
void readChecked(SettingsStore& store, std::string_view key, T& value, Sound sound)
{
  T stored = value;
  readFixed(store, key, stored);
  if (sound(stored))
    value = stored;
}

// The colour dialog stores colour table indexes, 0 to 20, or the special black (-1), white (-2)
// and default (-3).
bool soundColour(int32_t colour)
{
  return colour >= -3 && colour <= 20;
}

// Far beyond any screen, yet far from overflowing when places and sizes are added up.
constexpr int32_t PlaceLimit = 1000000;

bool soundCoordinate(int32_t value)
{
  return value >= -PlaceLimit && value <= PlaceLimit;
}

bool soundExtent(int32_t value)
{
  return value > 0 && value <= PlaceLimit;
}

// A character cell of the view font, pixels.
bool soundCharacterSize(int32_t value)
{
  return value > 0 && value <= 255;
}

// Its field on the Tool bar page takes three digits.
bool soundButtonSide(int32_t value)
{
  return value > 0 && value <= 999;
}

bool soundToolPlace(const WindowPositionRecord& place)
{
  return soundCoordinate(place.x) && soundCoordinate(place.y) && place.cx >= 0 && place.cx <= PlaceLimit &&
         place.cy >= 0 && place.cy <= PlaceLimit;
}

// Every button before the first empty row is one of the catalogue's, picture and all.
bool soundToolButtons(const ToolButtonTable& buttons)
{
  for (const ToolButton& button : buttons) {
    if (button.commandId == 0)
      return true;
    bool listed = false;
    for (const ToolButton& known : ToolButtonCatalogue)
      listed = listed || (known.commandId == button.commandId && known.bitmapId == button.bitmapId);
    if (!listed)
      return false;
  }
  return true;
}

template <typename T>
void writeFixed(SettingsStore& store, std::string_view key, const T& value)
{
  store.writeData(key, &value, sizeof(T));
}

// "Font" holds at most 32 bytes with its terminator.
std::string readShortString(SettingsStore& store, std::string_view key, std::string fallback)
{
  auto text = store.readString(key);
  if (!text)
    return fallback;
  return text->substr(0, 31);
}

} // namespace

UserSettingsRecord::UserSettingsRecord()
{
  swpTool.cx = 400;
  swpTool.cy = 74;
  toolButtons = ToolButtonCatalogue;
  for (int i = 0; i < CommandStrings; ++i) {
    commandStr[i].fill(0);
    std::strncpy(commandStr[i].data(), DefaultCommands[i], CommandStringSize - 1);
  }
  computeDerived();
}

void UserSettingsRecord::computeDerived()
{
  fontAttributes = FontAttributes{};
  fontAttributes.faceName = font;
  fontAttributes.maxBaselineExt = chrh;
  fontAttributes.averageCharWidth = chrw;
  if (bold)
    fontAttributes.selection = 0x20;
  if (italic)
    fontAttributes.selection = 0x01;  // italic wins over bold
  lineHeight = chrh;
  columnWidth = chrw;
  TextMarginX = chrw - chrw / 3;
}

void resetUserSettings()
{
  UserSettings = UserSettingsRecord{};
}

std::string readProfileName(SettingsStore& store)
{
  // A file name, possibly a long path: kept whole, as every file name is here.
  return store.readString("Profile").value_or(std::string());
}

void readColour1(SettingsStore& store, UserSettingsRecord& s)
{
  readFixed(store, "COLOUR1", s.colour1);
}

void readStartSettings(SettingsStore& store, UserSettingsRecord& s)
{
  readFixed(store, "Tool_menu", s.toolMenu);
  readChecked(store, "Tool_bar_sze", s.toolBarSize, soundButtonSide);
  readFixed(store, "Tool_bar", s.toolBar);
  readChecked(store, "Main_x", s.mainX, soundCoordinate);
  readChecked(store, "Main_y", s.mainY, soundCoordinate);
  readChecked(store, "Main_h", s.mainH, soundExtent);
  readChecked(store, "Main_w", s.mainW, soundExtent);
  readChecked(store, "Text_colour", s.textColour, soundColour);
  readChecked(store, "Cmmt_colour", s.cmmtColour, soundColour);
  readChecked(store, "Locate_colour", s.locateColour, soundColour);
  readChecked(store, "High_colour", s.highColour, soundColour);
  readChecked(store, "Branch_colour", s.branchColour, soundColour);
  readChecked(store, "Back_colour", s.backColour, soundColour);
  readChecked(store, "Grid_colour", s.gridColour, soundColour);
  readChecked(store, "Select_colour", s.selectColour, soundColour);
  readChecked(store, "Balloon_colour", s.balloonColour, soundColour);
  readChecked(store, "Cmt_back_colour", s.cmtBackColour, soundColour);
  readChecked(store, "Chrh", s.chrh, soundCharacterSize);
  readChecked(store, "Chrw", s.chrw, soundCharacterSize);
  s.font = readShortString(store, "Font", "Tavix");
  readFixed(store, "Bold", s.bold);
  readFixed(store, "Italic", s.italic);
  s.computeDerived();
  readChecked(store, "swp_Tool", s.swpTool, soundToolPlace);
  readChecked(store, "ToolButtons", s.toolButtons, soundToolButtons);
  readFixed(store, "command_str", s.commandStr);
  // A stored command is used as a C string: make sure each one ends inside its 128 bytes.
  for (auto& command : s.commandStr)
    command[CommandStringSize - 1] = 0;
  for (auto& button : s.toolButtons)
    button.text[sizeof button.text - 1] = 0;
  readRecentFiles(store, s.recentFiles);
}

void writeExitSettings(SettingsStore& store, const UserSettingsRecord& s, bool mainFrameNormal,
                       bool toolBarDialogExists)
{
  if (mainFrameNormal) {
    writeFixed(store, "Main_x", s.mainX);
    writeFixed(store, "Main_y", s.mainY);
    writeFixed(store, "Main_h", s.mainH);
    writeFixed(store, "Main_w", s.mainW);
  }
  writeFixed(store, "Tool_menu", s.toolMenu);
  writeFixed(store, "Tool_bar_sze", s.toolBarSize);
  writeFixed(store, "Tool_bar", s.toolBar);
  writeFixed(store, "COLOUR1", s.colour1);
  if (toolBarDialogExists)
    writeFixed(store, "swp_Tool", s.swpTool);
  ToolButtonTable buttons = s.toolButtons;
  for (auto& button : buttons) {
    button.buttonWindow = 0;
    button.pictureHandle = 0;
  }
  writeFixed(store, "ToolButtons", buttons);
  writeFixed(store, "command_str", s.commandStr);
  writeRecentFiles(store, s.recentFiles);
  // One write of the file for all of them, and for what the dialogs changed during the run.
  store.flush();
}

void writeColourSettings(SettingsStore& store, const UserSettingsRecord& s)
{
  writeFixed(store, "Text_colour", s.textColour);
  writeFixed(store, "Cmmt_colour", s.cmmtColour);
  writeFixed(store, "Locate_colour", s.locateColour);
  writeFixed(store, "High_colour", s.highColour);
  writeFixed(store, "Branch_colour", s.branchColour);
  writeFixed(store, "Back_colour", s.backColour);
  writeFixed(store, "Grid_colour", s.gridColour);
  writeFixed(store, "Select_colour", s.selectColour);
  writeFixed(store, "Balloon_colour", s.balloonColour);
  writeFixed(store, "Cmt_back_colour", s.cmtBackColour);
}

void writeFontSettings(SettingsStore& store, const UserSettingsRecord& s)
{
  writeFixed(store, "Chrh", s.chrh);
  writeFixed(store, "Chrw", s.chrw);
  store.writeString("Font", s.font);
  writeFixed(store, "Bold", s.bold);
  writeFixed(store, "Italic", s.italic);
}
