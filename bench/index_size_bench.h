#pragma once
// What a smaller record index would save and cost on a loaded view: the index as it is (a text
// pointer, a length, a line end and flags, 16 bytes a record) beside one of 8 bytes a record (a
// 32-bit offset from a base each block keeps, the length, the line end and flags packed).

#include <cstdint>
#include <string>

struct ViewSlot;

// Prints "index-<lines>: ..." with both sizes, the memory beside the file either gives, the
// walk over every entry through each, and the goal's verdict (the file plus 8 bytes a record).
void benchIndexSize(const ViewSlot& slot, int64_t fileBytes, const std::string& lines);
