#pragma once
// What the record index of a loaded view costs: its bytes beside the file's (the goal is the
// file plus 8 bytes a record) and the walk over every entry, beside the same walk over a plain
// table of text pointers and lengths (16 bytes a record, the layout a pointer per entry needs).

#include <cstdint>
#include <string>

struct ViewSlot;

// Prints "index-<lines>: ..." with the index's size, the memory beside the file it gives, both
// walks, and the goal's verdict.
void benchIndexSize(const ViewSlot& slot, int64_t fileBytes, const std::string& lines);
