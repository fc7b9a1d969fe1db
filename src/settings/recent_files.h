#pragma once
// The files opened lately, newest first: the last ten, each once, kept in the user profile so
// that the Recent list offers them again in the next run.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class SettingsStore;

class RecentFiles {
public:
  static constexpr size_t Capacity = 10;

  // A file was opened: it goes to the front, leaving its older place; the oldest beyond ten go.
  // An empty name is no file.
  void opened(std::string_view path);
  const std::vector<std::string>& paths() const { return m_paths; }
  void clear() { m_paths.clear(); }

  // The stored form: the paths one after the other, each followed by a NUL, the one byte no
  // file name holds. Reading takes what a damaged value still holds: at most ten, no doubles,
  // no empty names.
  std::string toBytes() const;
  static RecentFiles fromBytes(std::string_view bytes);

private:
  std::vector<std::string> m_paths;
};

// The user-profile key the list is stored under.
inline constexpr const char* RecentFilesKey = "Recent_files";

// Read at start; an absent key leaves the list empty.
void readRecentFiles(SettingsStore& store, RecentFiles& list);
// Written at exit, before the store is flushed.
void writeRecentFiles(SettingsStore& store, const RecentFiles& list);
