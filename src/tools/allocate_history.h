#pragma once
// The last three names typed into the Allocate dialog, offered again by its list. One for the
// whole program, shared by every opening of the dialog; not stored between runs.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int AllocateHistorySlots = 3;

struct AllocateHistoryRecord {
  std::array<std::string, AllocateHistorySlots> names{" ", " ", " "};  // a single blank until used
  int32_t index = 0;  // the slot the next name overwrites

  // Stores `name` whole in the slot the index names and advances the index, so that the oldest
  // name goes. A name already held is stored again: the history keeps what was typed last.
  void store(std::string_view name);
  // The three names, blank ones included, sorted ascending as the dialog's list shows them.
  std::vector<std::string> sorted() const;
};

extern AllocateHistoryRecord AllocateHistory;

void resetAllocateHistory();
