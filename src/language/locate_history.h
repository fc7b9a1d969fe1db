#pragma once
// The last three different texts typed for Locate, offered again by the Command dialog's list.
// One for the whole program, shared by every opening of the dialog.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int LocateHistorySlots = 3;
// A slot holds a text of at most this many characters (and, as stored, its terminator).
constexpr int LocateHistoryTextLength = 31;

struct LocateHistoryRecord {
  std::array<std::string, LocateHistorySlots> texts{" ", " ", " "};  // a single blank until used
  int32_t index = 0;  // the slot the next new text replaces

  // Stores `text` in the slot the index names and advances the index, unless a slot holds that
  // text already (compared exactly); true when it was stored.
  bool remember(std::string_view text);
  // The three texts, blank ones included, sorted ascending as the dialog's list shows them.
  std::vector<std::string> sorted() const;
};

extern LocateHistoryRecord LocateHistory;

void resetLocateHistory();
