/*
 * Writes the new contents to a scratch file, syncs it, and renames it over the target. Links are
 * resolved first, because rename would otherwise replace the link itself. The scratch file takes
 * the old file's mode before any data goes in, and the folder is synced last.
 */
#include "settings/replace_file.h"

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/write_fully.h"

namespace {

std::string folderOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  // For "/a" the part before the slash is empty, so the root is named outright.
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a link leads to, so that a linked settings file stays linked.
std::string targetOf(const std::string& path)
{
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
    return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr)
    return path;
  std::string target(resolved);
  std::free(resolved);
  return target;
}

mode_t modeFor(const std::string& path)
{
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0)
    return info.st_mode & 07777;
  // The mask can be read only by setting it, so it is put back at once; 022 gives a new file 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

bool replaceFile(const std::string& path, const void* data, size_t size)
{
  const std::string target = targetOf(path);
  struct stat info {};
  if (::stat(target.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return false;
  const std::string folder = folderOf(target);
  // Kept in the target's folder because rename cannot cross file systems.
  std::string scratch = target + ".new-XXXXXX";
  const int fd = ::mkostemp(scratch.data(), O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool written = ::fchmod(fd, modeFor(target)) == 0 && writeFully(fd, static_cast<const char*>(data), size) == 0 &&
                       ::fsync(fd) == 0;
  // The close comes first so that the descriptor is released even when writing failed.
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
