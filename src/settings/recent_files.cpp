/*
 * Keeps a list of paths ordered by last use and turns it into one NUL-separated string and back.
 * Reading feeds the stored paths through the same opened() that a newly opened file takes, so its
 * limits hold for stored data too. The store sees just the joined bytes, under one key.
 */
#include "settings/recent_files.h"

#include <algorithm>

#include "settings/settings_store.h"

void RecentFiles::opened(std::string_view path)
{
  if (path.empty())
    return;
  const auto old = std::find(m_paths.begin(), m_paths.end(), path);
  if (old != m_paths.end())
    m_paths.erase(old);
  m_paths.insert(m_paths.begin(), std::string(path));
  if (m_paths.size() > Capacity)
    m_paths.resize(Capacity);
}

std::string RecentFiles::toBytes() const
{
  std::string bytes;
  for (const std::string& path : m_paths) {
    bytes += path;
    bytes += '\0';
  }
  return bytes;
}

RecentFiles RecentFiles::fromBytes(std::string_view bytes)
{
  // Read oldest first, so that the newest of two doubles keeps its place at the front.
  std::vector<std::string_view> stored;
  while (!bytes.empty()) {
    // A last path without its NUL runs to the end of the bytes; clamping here also keeps end + 1
    // from wrapping round.
    const size_t end = std::min(bytes.find('\0'), bytes.size());
    stored.push_back(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
  }
  RecentFiles list;
  for (auto path = stored.rbegin(); path != stored.rend(); ++path)
    list.opened(*path);
  return list;
}

void readRecentFiles(SettingsStore& store, RecentFiles& list)
{
  list = RecentFiles::fromBytes(store.readString(RecentFilesKey).value_or(std::string()));
}

void writeRecentFiles(SettingsStore& store, const RecentFiles& list)
{
  store.writeString(RecentFilesKey, list.toBytes());
}
