/*
 * Reads and writes the compile commands directly in the global UserSettings record, so the text is
 * held nowhere else here; only the last picked slot is kept in this unit, for the life of the
 * process. Slot numbers are range-checked on every access, and the two assertions tie the header's
 * limits to the record's array sizes.
 */
#include "tools/compile_commands.h"

#include <algorithm>
#include <cstring>

#include "settings/user_settings.h"

static_assert(CompileCommands::Slots == CommandStrings);
static_assert(CompileCommands::MaxLength == CommandStringSize - 1);

namespace {
int LastChosenSlot = 0;
} // namespace

namespace CompileCommands {

int slotForLanguage(int language)
{
  switch (language) {
  case 5: return 0;
  case 2: return 1;
  default: return 2;
  }
}

std::string command(int slot)
{
  if (slot < 0 || slot >= Slots)
    return {};
  const auto& stored = UserSettings.commandStr[static_cast<size_t>(slot)];
  // The bound ends the read at the slot's size even if its bytes hold no terminator.
  return std::string(stored.data(), strnlen(stored.data(), stored.size()));
}

void setCommand(int slot, std::string_view text)
{
  if (slot < 0 || slot >= Slots)
    return;
  auto& stored = UserSettings.commandStr[static_cast<size_t>(slot)];
  // Clearing first removes the tail of a longer old command; at most 127 of the 128 bytes are then
  // copied, so the last stays zero.
  stored.fill(0);
  std::memcpy(stored.data(), text.data(), std::min<size_t>(text.size(), MaxLength));
}

int lastChosenSlot()
{
  return LastChosenSlot;
}

void setLastChosenSlot(int slot)
{
  if (slot >= 0 && slot < Slots)
    LastChosenSlot = slot;
}

void reset()
{
  LastChosenSlot = 0;
}

} // namespace CompileCommands
