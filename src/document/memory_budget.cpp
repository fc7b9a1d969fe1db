#include "document/memory_budget.h"

#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "document/record_index.h"

namespace {

// Stacks, the heaps of the reading threads and what the program allocates around the load.
constexpr int64_t LoadMargin = int64_t{64} << 20;

// Limits at or above this mean "no limit" (cgroup v1 writes a page-rounded INT64_MAX).
constexpr int64_t NoLimit = int64_t{1} << 60;

// The number at the start of a file such as memory.max; -1 for "max", no file or no number.
int64_t numberIn(const std::string& path)
{
  std::ifstream in(path);
  std::string word;
  if (!(in >> word) || word.empty() || word[0] < '0' || word[0] > '9')
    return -1;
  const int64_t value = std::strtoll(word.c_str(), nullptr, 10);
  return value >= NoLimit ? -1 : value;
}

// The value of the line of `path` that starts with `key` (and a blank or colon), times `unit`.
int64_t fieldOf(const std::string& path, const char* key, int64_t unit)
{
  std::ifstream in(path);
  std::string line;
  const size_t keyLength = std::strlen(key);
  while (std::getline(in, line))
    if (line.compare(0, keyLength, key) == 0 && line.size() > keyLength &&
        (line[keyLength] == ' ' || line[keyLength] == ':'))
      return std::strtoll(line.c_str() + keyLength + 1, nullptr, 10) * unit;
  return -1;
}

int64_t limitOf(int resource)
{
  struct rlimit limit {};
  if (::getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY ||
      limit.rlim_cur >= static_cast<rlim_t>(NoLimit))
    return -1;
  return static_cast<int64_t>(limit.rlim_cur);
}

// The cgroup folder of this process under `mount` for `controller` ("" for the unified
// hierarchy), from `membership` (/proc/self/cgroup); the mount itself when the path is not visible there (a
// container sees its own cgroup as the root).
std::string cgroupFolder(const std::string& membership, const std::string& mount, const std::string& controller)
{
  std::ifstream in(membership);
  std::string line;
  while (std::getline(in, line)) {
    const size_t first = line.find(':');
    const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
    if (second == std::string::npos)
      continue;
    const std::string controllers = line.substr(first + 1, second - first - 1);
    const bool match = controller.empty() ? controllers.empty()
                                          : ("," + controllers + ",").find("," + controller + ",") != std::string::npos;
    if (!match)
      continue;
    const std::string folder = mount + line.substr(second + 1);
    std::ifstream probe(folder + "/cgroup.procs");
    return probe ? folder : mount;
  }
  return mount;
}

// The least limit of `folder` and its parents up to `mount`, and the usage where it is set.
void readCgroup(const std::string& mount, std::string folder, const char* limitFile, const char* usageFile,
                MemoryBudget& budget)
{
  for (;;) {
    const int64_t limit = numberIn(folder + "/" + limitFile);
    if (limit >= 0 && (budget.cgroupLimit < 0 || limit < budget.cgroupLimit)) {
      const int64_t usage = numberIn(folder + "/" + usageFile);
      const int64_t cache = fieldOf(folder + "/memory.stat", "inactive_file", 1);
      budget.cgroupLimit = limit;
      budget.cgroupUsage = usage < 0 ? -1 : std::max<int64_t>(0, usage - std::max<int64_t>(0, cache));
    }
    if (folder.size() <= mount.size())
      return;
    folder.erase(folder.rfind('/'));
  }
}

} // namespace

int64_t estimatedIndexBytes(int64_t fileSize)
{
  return (std::max<int64_t>(fileSize, 0) / 32 + 1024) * static_cast<int64_t>(sizeof(SourceRecord));
}

MemoryBudget MemoryBudget::ofThisProcess()
{
  MemoryBudget budget = ofSystemFiles("");
  budget.addressSpaceLimit = limitOf(RLIMIT_AS);
  budget.dataLimit = limitOf(RLIMIT_DATA);
  if (budget.addressSpaceLimit >= 0)
    budget.addressSpaceUsed = fieldOf("/proc/self/status", "VmSize", 1024);
  if (budget.dataLimit >= 0)
    budget.dataUsed = fieldOf("/proc/self/status", "VmData", 1024);
  return budget;
}

MemoryBudget MemoryBudget::ofSystemFiles(const std::string& root)
{
  MemoryBudget budget;
  budget.memAvailable = fieldOf(root + "/proc/meminfo", "MemAvailable", 1024);
  const std::string cgroups = root + "/sys/fs/cgroup";
  const std::string unified = std::ifstream(cgroups + "/cgroup.controllers") ? cgroups : cgroups + "/unified";
  const std::string v1 = cgroups + "/memory";
  const std::string membership = root + "/proc/self/cgroup";
  readCgroup(unified, cgroupFolder(membership, unified, ""), "memory.max", "memory.current", budget);
  readCgroup(v1, cgroupFolder(membership, v1, "memory"), "memory.limit_in_bytes", "memory.usage_in_bytes", budget);
  return budget;
}

int64_t MemoryBudget::available() const
{
  int64_t least = -1;
  const auto leaves = [&](int64_t limit, int64_t used) {
    if (limit < 0)
      return;
    const int64_t left = std::max<int64_t>(0, limit - std::max<int64_t>(0, used));
    least = least < 0 ? left : std::min(least, left);
  };
  leaves(memAvailable, 0);
  leaves(cgroupLimit, cgroupUsage);
  leaves(addressSpaceLimit, addressSpaceUsed);
  leaves(dataLimit, dataUsed);
  return least;
}

bool MemoryBudget::allowsFile(int64_t fileSize) const
{
  const int64_t left = available();
  if (left < 0)
    return true;
  if (fileSize > left)
    return false;
  // Subtracted, not summed: a size near INT64_MAX must not wrap.
  return left - fileSize >= estimatedIndexBytes(fileSize) + LoadMargin;
}

int64_t MemoryBudget::indexAllowance(int64_t fileSize) const
{
  const int64_t left = available();
  if (left < 0)
    return INT64_MAX;
  return std::max<int64_t>(0, left - std::max<int64_t>(0, fileSize) - LoadMargin);
}
