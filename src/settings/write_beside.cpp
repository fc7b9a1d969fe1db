#include "settings/write_beside.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "settings/link_target.h"

namespace {

constexpr const char* Mark = ".tavix-";

// A name of up to 255 bytes leaves no room for the mark: its temporaries carry the start of it.
constexpr size_t MostBaseBytes = 200;

std::string baseOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string prefixOf(const std::string& base)
{
  return "." + base.substr(0, MostBaseBytes) + Mark;
}

// A process that is gone leaves its temporary to nobody. One of another user is not ours to
// judge (EPERM says it lives).
bool processGone(long pid)
{
  if (pid == ::getpid())
    return true;  // one thread writes at a time: a temporary of this process is one it failed to remove
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

void removeLeftTemporaries(const std::string& folder, const std::string& base)
{
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr)
    return;
  const int at = ::dirfd(listing);
  while (const dirent* entry = ::readdir(listing)) {
    long pid = 0;
    if (!isTemporaryOf(entry->d_name, base, &pid) || !processGone(pid))
      continue;
    struct stat info {};
    if (::fstatat(at, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
        info.st_uid == ::geteuid())
      ::unlinkat(at, entry->d_name, 0);
  }
  ::closedir(listing);
}

} // namespace

bool isTemporaryOf(const std::string& entry, const std::string& base, long* pid)
{
  const std::string prefix = prefixOf(base);
  // The prefix, the pid's digits, "-" and the six characters mkostemp chose.
  if (entry.size() < prefix.size() + 8 || entry.compare(0, prefix.size(), prefix) != 0)
    return false;
  const size_t dash = entry.size() - 7;
  if (entry[dash] != '-' || dash == prefix.size())
    return false;
  long value = 0;
  for (size_t i = prefix.size(); i < dash; ++i) {
    if (entry[i] < '0' || entry[i] > '9' || value > 100000000)
      return false;
    value = value * 10 + (entry[i] - '0');
  }
  *pid = value;
  return value > 0;
}

int openTemporaryBeside(const std::string& target, std::string* name)
{
  const std::string folder = folderOf(target);
  const std::string base = baseOf(target);
  removeLeftTemporaries(folder, base);
  *name = folder + "/" + prefixOf(base) + std::to_string(::getpid()) + "-XXXXXX";
  return ::mkostemp(name->data(), O_CLOEXEC);
}
