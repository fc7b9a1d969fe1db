#pragma once
// Include windows: a file named by an include statement, loaded into a slot of its own while the
// definition search looks into it, and shown as a view when the definition is there.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class DocumentHost;

// An included file open for reading, and which file it is (so that a search does not go round
// a circle of files that include each other).
struct IncludeFile {
  int descriptor = -1;
  uint64_t device = 0;
  uint64_t inode = 0;
};

// Opens a regular file for reading without waiting: directories, devices and pipes give nothing.
std::optional<IncludeFile> openIncludeForReading(const std::string& path);
// The identity of a file that exists, without opening it; nothing when it cannot be examined.
std::optional<IncludeFile> identifyFile(const std::string& path);

// Reads the open file whole into the free slot `slotIndex` (closing it), indexes its records and
// marks the slot taken, so that a nested search takes another one. The slot owns the copy, keeps
// `path` as its file name, and has `language`. False, with the slot free, when memory fails.
bool loadIncludeDocument(int slotIndex, IncludeFile file, std::string_view path, int language);

// Frees what loadIncludeDocument gave the slot and marks it free again.
void discardIncludeDocument(int slotIndex);

// Turns the loaded slot into a window: frame, `topRecord` (a record number) in the top line,
// `title`, placed at the cascade position. False, with the document discarded, when the frame
// cannot be had.
bool showIncludeView(int slotIndex, int32_t topRecord, const std::string& title, DocumentHost& host);
