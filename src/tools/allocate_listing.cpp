/*
 * Reads one directory in slices and sorts its names into files and directories. The constructor
 * opens the stream, repeated readSome calls classify entries through kindOf, and the call that
 * meets the end closes the stream and sorts both lists. Until then the lists are partial and in
 * the order the system returned them.
 */
#include "tools/allocate_listing.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

DIR* stream(void* dir)
{
  return static_cast<DIR*>(dir);
}

unsigned char foldCase(unsigned char c)
{
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

enum class EntryKind { Skipped, File, Directory };

EntryKind kindOf(DIR* dir, const dirent& entry)
{
  const std::string_view name(entry.d_name);
  // Tested before the hidden-name check below, which would otherwise drop both.
  if (name == "." || name == "..")
    return EntryKind::Directory;
  if (name.front() == '.')
    return EntryKind::Skipped;
  switch (entry.d_type) {
  case DT_REG: return EntryKind::File;
  case DT_DIR: return EntryKind::Directory;
  case DT_LNK:
  case DT_UNKNOWN: break;
  default: return EntryKind::Skipped;
  }
  // A link counts as what it leads to; the file system may not tell the type without a look.
  struct stat status {};
  // Flags of 0 follow a link, so one whose target is gone fails here and is skipped.
  if (fstatat(dirfd(dir), entry.d_name, &status, 0) != 0)
    return EntryKind::Skipped;
  if (S_ISDIR(status.st_mode))
    return EntryKind::Directory;
  return S_ISREG(status.st_mode) ? EntryKind::File : EntryKind::Skipped;
}

} // namespace

AllocateListing::AllocateListing(const std::string& directory) : m_dir(opendir(directory.c_str()))
{
  if (m_dir != nullptr)
    return;
  m_unreadable = true;
  // A folder that may be entered but not read still has a parent, unless it is the root, which
  // is its own parent.
  struct stat here {};
  struct stat up {};
  const std::string parent = directory + "/..";
  const bool root = ::stat(directory.c_str(), &here) == 0 && ::stat(parent.c_str(), &up) == 0 &&
                    here.st_dev == up.st_dev && here.st_ino == up.st_ino;
  // A failed stat leaves root false, so ".." is listed even when the directory does not exist.
  if (!root)
    m_directories.emplace_back("..");
}

AllocateListing::~AllocateListing()
{
  if (m_dir != nullptr)
    closedir(stream(m_dir));
}

bool AllocateListing::readSome(int count)
{
  if (m_dir == nullptr)
    return true;
  for (int i = 0; i < count; ++i) {
    const dirent* entry = readdir(stream(m_dir));
    // The end shows only on a read past the last entry: with 5 entries, readSome(5) returns false
    // and the next call true.
    if (entry == nullptr) {
      finish();
      return true;
    }
    switch (kindOf(stream(m_dir), *entry)) {
    case EntryKind::File: m_files.emplace_back(entry->d_name); break;
    case EntryKind::Directory: m_directories.emplace_back(entry->d_name); break;
    case EntryKind::Skipped: break;
    }
  }
  return false;
}

void AllocateListing::finish()
{
  closedir(stream(m_dir));
  // Null marks the end for readSome and keeps the destructor from closing the stream twice.
  m_dir = nullptr;
  std::sort(m_files.begin(), m_files.end(), listedBefore);
  std::sort(m_directories.begin(), m_directories.end(), listedBefore);
}

bool AllocateListing::listedBefore(const std::string& a, const std::string& b)
{
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    const unsigned char x = foldCase(static_cast<unsigned char>(a[i]));
    const unsigned char y = foldCase(static_cast<unsigned char>(b[i]));
    if (x != y)
      return x < y;
  }
  if (a.size() != b.size())
    return a.size() < b.size();
  // Names differing only in case fall back to bytes, so "README" precedes "readme" and the order
  // stays fixed.
  return a < b;
}
