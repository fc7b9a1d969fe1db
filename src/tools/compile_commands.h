#pragma once
// The three stored compile commands (kept in the user settings and written at exit as
// "command_str"), which of them a language starts with, and the slot last picked from the list.

#include <string>
#include <string_view>

namespace CompileCommands {

constexpr int Slots = 3;
// A command holds at most this many characters (its slot has room for the terminator too).
constexpr int MaxLength = 127;

// The slot a view of `language` starts with: C (5) the first, x86 assembler (2) the second,
// any other language the third.
int slotForLanguage(int language);

// The stored command of `slot` (0 to 2); empty for any other slot.
std::string command(int slot);
// Stores `text` in `slot`, cut to MaxLength characters; other slots are left alone.
void setCommand(int slot, std::string_view text);

// The slot last picked from the list; 0 at start.
int lastChosenSlot();
void setLastChosenSlot(int slot);
void reset();

} // namespace CompileCommands
