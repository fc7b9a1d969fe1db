#pragma once
// The files and the subdirectories of one directory, as the Allocate dialog lists them, read a
// slice at a time so that a directory of a hundred thousand files never holds up the window.

#include <string>
#include <vector>

class AllocateListing {
public:
  // Opens `directory` for reading. A directory that cannot be read lists ".." alone (nothing at
  // the root), so that the way back up is always there, and says it is unreadable.
  explicit AllocateListing(const std::string& directory = ".");
  ~AllocateListing();
  AllocateListing(const AllocateListing&) = delete;
  AllocateListing& operator=(const AllocateListing&) = delete;

  // Reads at most `count` further entries. True once the directory has been read to its end;
  // both lists are then sorted ascending, letters compared without regard to case.
  bool readSome(int count);
  bool finished() const { return m_dir == nullptr; }
  bool unreadable() const { return m_unreadable; }

  // Regular files, and links to them, whose names do not begin with ".": hidden files are left
  // out, as are devices, pipes and sockets.
  const std::vector<std::string>& files() const { return m_files; }
  // Subdirectories, and links to them, whose names do not begin with ".", together with "." and
  // "..", which the system reports and which lead up the tree.
  const std::vector<std::string>& directories() const { return m_directories; }

  // The order of both lists: as the letters would sort in one case, then by the bytes.
  static bool listedBefore(const std::string& a, const std::string& b);

private:
  void finish();

  void* m_dir = nullptr;  // the open directory stream until the end is reached
  bool m_unreadable = false;
  std::vector<std::string> m_files;
  std::vector<std::string> m_directories;
};
