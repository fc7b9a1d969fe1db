#pragma once
// The Colour page's choices: the ten configurable colours with their profile keys, the colour
// names offered for them, and what Enter makes of a choice.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct UserSettingsRecord;
class SettingsStore;

struct ColourItem {
  const char* text;  // as the item list shows it
  const char* key;   // its 4-byte profile key
  int32_t UserSettingsRecord::*setting;
};

constexpr int ColourItemCount = 10;
constexpr int BackgroundItem = 4;

// The items in list order: "Text" first, "Comment background" last.
extern const std::array<ColourItem, ColourItemCount> ColourItems;

struct ColourNameEntry {
  std::string name;
  int index;  // colour table index or one of the special indexes
};

// The colour names in the order the colour name list shows them, each with its index.
const std::vector<ColourNameEntry>& colourNameEntries();

// Enter on the Colour page: item `item` (0-9) takes the colour of name number `name` (0-21) and
// its key is written at once. DEFAULT for the background means the background colour itself, 0.
// Nothing is set or written without a chosen name or with an item out of range; false then.
bool enterColour(UserSettingsRecord& settings, SettingsStore& store, std::optional<int> item,
                 std::optional<int> name);
