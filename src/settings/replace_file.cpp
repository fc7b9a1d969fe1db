/*
 * Writes the new contents to a scratch file in the target's folder, forces them to disk and
 * renames the scratch over the target. Up to the rename the old file is not touched, and a failure
 * after the scratch is made removes it again.
 */
#include "settings/replace_file.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/link_target.h"
#include "settings/write_beside.h"
#include "settings/write_fully.h"

namespace {

mode_t modeFor(const std::string& path)
{
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0)
    return info.st_mode & 07777;
  // The mask can only be read by setting it, so it is put back at once; a mask of 022 gives a new
  // file 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

bool replaceFile(const std::string& path, const void* data, size_t size)
{
  const std::optional<std::string> linked = linkTarget(path);
  if (!linked)
    return false;
  const std::string& target = *linked;
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return false;
  const std::string folder = folderOf(target);
  std::string scratch;
  const int fd = openTemporaryBeside(target, &scratch);
  if (fd < 0)
    return false;
  const bool written = ::fchmod(fd, modeFor(target)) == 0 && writeFully(fd, static_cast<const char*>(data), size) == 0 &&
                       ::fsync(fd) == 0;
  // The close comes first so that the descriptor is released even after a failed write; the rename
  // is reached only when all before it succeeded.
  if (::close(fd) != 0 || !written || ::rename(scratch.c_str(), target.c_str()) != 0) {
    ::unlink(scratch.c_str());
    return false;
  }
  // The new name is lasting only once the folder's entry is on the disk too.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}
