/*
 * Ties the Colour page's two lists to the settings: a row of ColourItems names both the record
 * field and the profile key of one colour, and colourNameEntries() supplies the indexes on offer.
 * enterColour() joins the two by list position, so positions in these arrays must equal the rows
 * shown on the page. It sets the record first and then hands the same value to the store.
 */
#include "tools/configure_colour_choice.h"

#include <cstring>

#include "language/colour_names.h"
#include "settings/colour_table.h"
#include "settings/settings_store.h"
#include "settings/user_settings.h"

// enterColour() recognises the background by position alone: BackgroundItem is 4, the place of
// "Background" here, so a reordering must change both.
const std::array<ColourItem, ColourItemCount> ColourItems = {{
    {"Text", "Text_colour", &UserSettingsRecord::textColour},
    {"Highlight", "High_colour", &UserSettingsRecord::highColour},
    {"Locate/Position", "Locate_colour", &UserSettingsRecord::locateColour},
    {"Comment/statement#", "Cmmt_colour", &UserSettingsRecord::cmmtColour},
    {"Background", "Back_colour", &UserSettingsRecord::backColour},
    {"Branch", "Branch_colour", &UserSettingsRecord::branchColour},
    {"Grid", "Grid_colour", &UserSettingsRecord::gridColour},
    {"Select area", "Select_colour", &UserSettingsRecord::selectColour},
    {"Help balloon", "Balloon_colour", &UserSettingsRecord::balloonColour},
    {"Comment background", "Cmt_back_colour", &UserSettingsRecord::cmtBackColour},
}};

const std::vector<ColourNameEntry>& colourNameEntries()
{
  // The names come from the one list the keyword table and the profile also use, so the three
  // never disagree about a name's colour.
  static const std::vector<ColourNameEntry> entries = [] {
    std::vector<ColourNameEntry> list;
    const char* start = ColourNames;
    // Name k is the text before the k-th comma and takes ColourNameValues[k]; element 0 is
    // skipped. The last name needs a comma after it too, and a list with too few commas just ends
    // early.
    for (int k = 1; k <= ColourNameCount; ++k) {
      const char* comma = std::strchr(start, ',');
      if (comma == nullptr)
        break;
      list.push_back({std::string(start, comma), ColourNameValues[k]});
      start = comma + 1;
    }
    return list;
  }();
  return entries;
}

bool enterColour(UserSettingsRecord& settings, SettingsStore& store, std::optional<int> item,
                 std::optional<int> name)
{
  const auto& names = colourNameEntries();
  if (!item || !name || *item < 0 || *item >= ColourItemCount || *name < 0 ||
      *name >= static_cast<int>(names.size()))
    return false;
  int32_t index = names[*name].index;
  if (*item == BackgroundItem && index == ColourDefault)
    index = 0;
  const ColourItem& chosen = ColourItems[*item];
  settings.*chosen.setting = index;
  // The key receives the raw bytes of this variable, so its type, int32_t, fixes the stored size
  // at four bytes.
  store.writeData(chosen.key, &index, sizeof index);
  return true;
}
