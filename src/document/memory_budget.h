#pragma once
// How much memory the program may still take, from the figures the system gives, and whether a
// file and its record index fit in it. Opening refuses a file that does not fit before anything
// is allocated: with overcommit an allocation succeeds and the system kills the program later.

#include <cstdint>
#include <string>

struct MemoryBudget {
  // Each figure in bytes; -1 where the system gives none or sets no limit.
  int64_t memAvailable = -1;       // MemAvailable of /proc/meminfo
  int64_t cgroupLimit = -1;        // the least memory limit of the process's cgroup and its parents
  int64_t cgroupUsage = -1;        // that cgroup's usage, less the file cache it gives back first
  int64_t addressSpaceLimit = -1;  // RLIMIT_AS
  int64_t addressSpaceUsed = -1;   // VmSize of /proc/self/status
  int64_t dataLimit = -1;          // RLIMIT_DATA
  int64_t dataUsed = -1;           // VmData of /proc/self/status

  // The figures of this process now.
  static MemoryBudget ofThisProcess();
  // The figures that files give (meminfo, cgroups) under `root`, "" for the system's own; the
  // process's limits are left unknown.
  static MemoryBudget ofSystemFiles(const std::string& root);

  // Bytes that may still be allocated: the least that any known limit leaves (0 when a limit is
  // already passed); -1 when no figure is known.
  int64_t available() const;

  // Whether a file of `fileSize` bytes can be loaded: the file, the index estimated for it and a
  // margin for the threads that read it must fit in what is available.
  bool allowsFile(int64_t fileSize) const;

  // Bytes the index of such a file may take once the file is in memory; a file of very short
  // lines needs more than the estimate, and is refused when it reaches this. INT64_MAX when
  // nothing is known.
  int64_t indexAllowance(int64_t fileSize) const;
};

// What a command that ran out of memory part way tells the user: it stopped where the document
// was still whole, so nothing of it changed.
inline constexpr const char* OutOfMemoryText = "Not enough memory for this command. The file is as it was.";
inline constexpr const char* OutOfMemoryTitle = "Tavix";

// The index estimated for a file of `fileSize` bytes: a record every 32 bytes, an entry each.
int64_t estimatedIndexBytes(int64_t fileSize);
