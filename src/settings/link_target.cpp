#include "settings/link_target.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int MostLinks = 40;

} // namespace

std::string folderOf(const std::string& path)
{
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> linkTarget(const std::string& path)
{
  // A file that is there: its one true name, links in the folders resolved as well.
  if (char* resolved = ::realpath(path.c_str(), nullptr)) {
    std::string target(resolved);
    std::free(resolved);
    return target;
  }
  // A link to nothing: realpath fails, but the write must still go where the link points.
  std::string at = path;
  std::vector<char> link(PATH_MAX + 1);
  for (int hops = 0; hops <= MostLinks; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
      return at;
    const ssize_t length = ::readlink(at.c_str(), link.data(), link.size() - 1);
    if (length < 0)
      return at;
    const std::string to(link.data(), static_cast<size_t>(length));
    at = !to.empty() && to[0] == '/' ? to : folderOf(at) + "/" + to;
  }
  return std::nullopt;
}
