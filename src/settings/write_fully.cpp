/*
 * Loops over write, moving data and size past the bytes each call took, until none are left.
 */
#include "settings/write_fully.h"

#include <cerrno>
#include <unistd.h>

int writeFully(int fd, const char* data, size_t size)
{
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    if (n == 0)
      return -1;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return 0;
}
