#pragma once
// Writing a whole piece of memory to a file descriptor, as every file and port writer needs.

#include <cstddef>

// Writes all `size` bytes from `data` to `fd`, going on after a write that was interrupted or
// took only part: a short write is how a disk that fills up part way first shows itself, and a
// failure after it must not pass for success. 0 once every byte is written; otherwise the errno
// of the write that failed, or -1 when a write took no byte, which each caller names itself.
int writeFully(int fd, const char* data, size_t size);
