#pragma once
// What a file on disk was at a moment: enough to tell later whether another program replaced or
// rewrote it since.

#include <cstdint>
#include <sys/stat.h>

struct FileStamp {
  uint64_t device;
  uint64_t inode;
  int64_t size;
  int64_t modifiedNs;  // last modification, nanoseconds since the epoch
  bool known;          // false: no file was seen (a slot never loaded, or a file made by saving)

  static FileStamp of(const struct stat& info)
  {
    return FileStamp{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                     static_cast<int64_t>(info.st_size),
                     static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec, true};
  }
  bool sameAs(const FileStamp& other) const
  {
    return known == other.known && device == other.device && inode == other.inode && size == other.size &&
           modifiedNs == other.modifiedNs;
  }
};
