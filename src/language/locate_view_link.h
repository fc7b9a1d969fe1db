#pragma once
// What locate and replace need of the view layer above them: which records painting folds into
// the comment marker, and the backout store. The program registers the view's own; with
// nothing registered a search judges comment records by its own walk from the top record and a
// replacement is kept for nothing.

#include <cstdint>
#include <functional>
#include <string_view>

#include "document/view_slot.h"

struct LocateViewLink {
  // For one search of a slot: whether record index `index` is a comment record as painting
  // judges it, with the comment state carried from the file's first record. Asked with rising
  // indexes.
  std::function<std::function<bool(int32_t index)>(const ViewSlot& slot)> commentRecords;
  // Keeps the text of record index `index` as it was before a replacement, so that a backout
  // puts it back; false when it could not be kept.
  std::function<bool(int32_t index, std::string_view text)> keepForBackout;
};

const LocateViewLink& locateViewLink();
void setLocateViewLink(LocateViewLink link);
