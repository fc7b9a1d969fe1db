#pragma once
// A document made of lines for unit tests: the lines, each ended with LF, in a buffer the test
// owns, and their record index in a view slot.

#include <cstdint>
#include <string>
#include <vector>

#include "document/record_index.h"
#include "document/view_slot.h"

// Replaces `buffer` with `lines` and indexes it into `slot`'s firstBlock and recordCount; the
// slot's old chain is the caller's to free. False when the index could not be built.
inline bool indexLines(const std::vector<std::string>& lines, std::string& buffer, ViewSlot& slot)
{
  buffer.clear();
  for (const std::string& line : lines)
    buffer += line + "\n";
  return buildRecordIndex(buffer.data(), static_cast<int64_t>(buffer.size()), &slot.firstBlock, &slot.recordCount);
}
