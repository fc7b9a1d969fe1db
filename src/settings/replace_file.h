#pragma once
// Puts new contents in place of a file all at once: they are written to a new file beside it,
// which then takes the old one's name, so that a full disk or a crash part way through leaves
// the old file whole.

#include <cstddef>
#include <string>

// Replaces (or creates) the file at `path` with `size` bytes from `data`. False when any step
// fails (no room, no permission, a directory in the way); the old file is then untouched and no
// new file is left behind. A link is followed: the file it leads to is replaced.
bool replaceFile(const std::string& path, const void* data, size_t size);
