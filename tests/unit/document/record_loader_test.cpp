/*
 * Checks that a file read and indexed in parts, on one or more threads, gives the same records as
 * buildRecordIndex over the whole text, and that the memory figures behind a load are worked out
 * correctly. Most loader tests feed loadRecords from a string through a PieceReader and compare
 * entries as offsets, so neither buffer addresses nor block borders matter. Others load a real
 * file and check the plan of part sizes and threads. The MemoryBudget tests cover the smallest
 * limit, the room a file needs and the system files the figures are read from. A figure of -1
 * stands for unknown and limits nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sched.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "document/memory_budget.h"
#include "document/record_loader.h"

namespace {

// A record as offsets into its buffer, so indexes of two copies of the same bytes compare.
struct Entry {
  int64_t offset;
  int32_t length;
  int flags;
  int lineEnd;
  bool operator==(const Entry&) const = default;
};

// Flattens the chain, so indexes whose blocks end at different records still compare equal when
// their records agree.
std::vector<Entry> entriesOf(const RecordBlock* first, const char* buffer)
{
  std::vector<Entry> out;
  for (const RecordBlock* block = first; block != nullptr; block = block->next)
    for (int32_t i = 0; i < block->count; ++i) {
      const SourceRecord& r = block->entries()[i];
      out.push_back({r.text() - buffer, r.length(), r.recordFlags(), r.lineEnd()});
    }
  return out;
}

// The expected result for the loader tests. The chain can be freed at once because the entries are
// offsets and hold no pointer into it.
std::vector<Entry> singleThreadEntries(const std::string& bytes, int32_t* count)
{
  RecordBlock* first = nullptr;
  EXPECT_TRUE(buildRecordIndex(bytes.data(), static_cast<int64_t>(bytes.size()), &first, count));
  std::vector<Entry> entries = entriesOf(first, bytes.data());
  RecordBlock::freeChain(first);
  return entries;
}

// Stands in for a file. With shrinksTo set, reads stop at that size although the loader was told
// the full one. The reader keeps a reference, so the string must outlive it; calls only read the
// string, so several threads may make them at once.
PieceReader stringReader(const std::string& bytes, int64_t shrinksTo = -1)
{
  return [&bytes, shrinksTo](char* into, int64_t offset, int64_t length) -> int64_t {
    const int64_t size = shrinksTo >= 0 ? shrinksTo : static_cast<int64_t>(bytes.size());
    if (offset >= size)
      return 0;
    // A read across the end gives a short count: with 600 readable bytes, 8 bytes asked for at 596
    // return 4.
    const int64_t n = std::min(length, size - offset);
    std::memcpy(into, bytes.data() + offset, static_cast<size_t>(n));
    return n;
  };
}

std::string repeated(const std::string& piece, int times)
{
  std::string out;
  for (int i = 0; i < times; ++i)
    out += piece;
  return out;
}

// Files whose line ends and long lines fall on part and piece boundaries once parts are a few
// bytes long.
const std::vector<std::string>& boundaryFiles()
{
  // Lengths are chosen around the 256 byte limit. With 255 bytes and CR LF the CR is byte 256;
  // with 256 the record is full just before its line end; 257 leaves one byte over. The zero bytes
  // check that a NUL in the text ends nothing.
  static const std::vector<std::string> files = {
      "a\r\nb\r\nc\r\n",
      "ab\rcd\r\nef\n\rgh",
      "\r\n\r\n\r\n\r",
      "\n\n\n\n\n",
      "\r\r\r\r\r\n",
      "xyz",
      std::string(700, 'x') + "\r\n" + std::string(256, 'y') + "\n" + std::string(257, 'z'),
      "a\r" + std::string(600, 'q') + "\r\n",
      std::string(520, '\0') + "\n" + std::string(5, 'k') + "\r",
      repeated("line of text\r\n", 40) + "tail",
      repeated(std::string(255, 'w') + "\r\n", 3) + repeated("\r", 3),
      repeated(std::string(256, 'v') + "\r\n", 3) + "x",
  };
  return files;
}

TEST(RecordLoader, PartsGiveTheRecordsOfOneThread)
{
  for (const std::string& bytes : boundaryFiles()) {
    int32_t expectedCount = 0;
    const std::vector<Entry> expected = singleThreadEntries(bytes, &expectedCount);
    // Parts of 1 byte separate each CR from its LF and put the pieces of a long line in many
    // parts, while 4096 holds any of these files whole. Some pieces are larger than their part, so
    // a read must stop at the part's end.
    for (const int64_t partSize : {1, 2, 3, 5, 7, 64, 300, 4096})
      for (const int64_t pieceSize : {1, 2, 4, 1000})
        for (const int threads : {1, 3}) {
          LoadedRecords loaded;
          ASSERT_EQ(loadRecords(static_cast<int64_t>(bytes.size()), stringReader(bytes), {partSize, pieceSize, threads},
                                INT64_MAX, &loaded),
                    LoadResult::Loaded);
          const std::string where = "file of " + std::to_string(bytes.size()) + " bytes, parts of " +
                                    std::to_string(partSize) + ", pieces of " + std::to_string(pieceSize) + ", " +
                                    std::to_string(threads) + " threads";
          EXPECT_EQ(std::string(loaded.buffer, static_cast<size_t>(loaded.size)), bytes) << where;
          EXPECT_EQ(entriesOf(loaded.firstBlock, loaded.buffer), expected) << where;
          EXPECT_EQ(loaded.recordCount, expectedCount) << where;
          // The loader gives the usual line end along with the records; it has to agree with a
          // count over the finished chain, ties included.
          EXPECT_EQ(loaded.usualLineEnd, mostCommonLineEnd(loaded.firstBlock)) << where;
          // No block is empty, and a block keeps no more room than the smallest block has.
          for (const RecordBlock* block = loaded.firstBlock; block != nullptr; block = block->next) {
            EXPECT_GT(block->count, 0) << where;
            EXPECT_EQ(block->capacity, std::max(block->count, 1024)) << where;
          }
          loaded.release();
        }
  }
}

TEST(RecordLoader, AFileThatShrankIsIndexedAsFarAsItWasRead)
{
  // 50 lines of 5 bytes and 400 more make 650. The sizes stop at telling places: 4 ends between CR
  // and LF, so the record ends in a lone CR; 5 and 250 end after a line; 251 leaves one byte of
  // the long line; 600 leaves 350 bytes of it, two records of 256 and 94.
  const std::string bytes = repeated("abc\r\n", 50) + std::string(400, 'x');
  for (const int64_t readable : {0, 1, 4, 5, 123, 250, 251, 600}) {
    LoadedRecords loaded;
    ASSERT_EQ(loadRecords(static_cast<int64_t>(bytes.size()), stringReader(bytes, readable), {16, 8, 3}, INT64_MAX,
                          &loaded),
              LoadResult::Loaded);
    // The expected records are those of a file that had only these bytes from the start.
    const std::string kept = bytes.substr(0, static_cast<size_t>(readable));
    int32_t expectedCount = 0;
    std::vector<Entry> expected = singleThreadEntries(kept, &expectedCount);
    if (readable == 0) {
      // Nothing read is an empty file: one empty record, so that it can be edited.
      expected = {{0, 0, 0, EndNone}};
      expectedCount = 1;
    }
    EXPECT_EQ(loaded.size, readable);
    // Even an empty result needs a buffer, since its one record must point somewhere.
    ASSERT_NE(loaded.buffer, nullptr);
    EXPECT_EQ(entriesOf(loaded.firstBlock, loaded.buffer), expected) << readable;
    EXPECT_EQ(loaded.recordCount, expectedCount) << readable;
    loaded.release();
  }
  // A read error ends the file where it struck, as the end of the file would.
  LoadedRecords failed;
  // Fails from the first read, so no byte arrives and the result is the same single empty record
  // as for an empty file.
  const PieceReader failing = [](char*, int64_t, int64_t) -> int64_t { return -1; };
  EXPECT_EQ(loadRecords(100, failing, {10, 10, 2}, INT64_MAX, &failed), LoadResult::Loaded);
  EXPECT_EQ(failed.size, 0);
  EXPECT_EQ(failed.recordCount, 1);
  failed.release();
}

TEST(RecordLoader, AnIndexPastItsAllowanceIsRefusedAndFreed)
{
  // Every byte a line end: a record for every byte, far past the estimate of one per 40.
  const std::string bytes(20000, '\n');
  // The index needs 20000 records and may use the room of 15000, so the refusal comes while
  // indexing, after the buffer and some blocks exist. The null pointers show that the loader has
  // given them back, and the caller has nothing to release.
  for (const int threads : {1, 4}) {
    LoadedRecords loaded;
    EXPECT_EQ(loadRecords(static_cast<int64_t>(bytes.size()), stringReader(bytes), {4096, 512, threads},
                          int64_t{sizeof(SourceRecord)} * 15000, &loaded),
              LoadResult::TooLarge);
    EXPECT_EQ(loaded.buffer, nullptr);
    EXPECT_EQ(loaded.firstBlock, nullptr);
    EXPECT_EQ(loaded.recordCount, 0);
  }
  // The same bytes with an allowance of 40000 records, twice what they need, load: it was the
  // allowance that stopped them.
  LoadedRecords enough;
  EXPECT_EQ(loadRecords(static_cast<int64_t>(bytes.size()), stringReader(bytes), {4096, 512, 4},
                        int64_t{sizeof(SourceRecord)} * 40000, &enough),
            LoadResult::Loaded);
  EXPECT_EQ(enough.recordCount, 20000);
  enough.release();
}

TEST(RecordLoader, AFileOnDiskLoadsOnThreads)
{
  // Above the size from which the plan reads on several threads, with lines of every ending.
  std::string bytes;
  // Lengths run from 0 to 299, so some lines are cut at 256 bytes, and the three line ends take
  // turns. Where the lengths start over, a line ending in CR is followed by an empty one ending in
  // CR LF, which puts CR CR LF into the file.
  for (int i = 0; bytes.size() < (size_t{5} << 20); ++i)
    bytes += std::string(static_cast<size_t>(i % 300), 'a' + i % 26) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
  // The process id keeps test runs going on at the same time from sharing the file.
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tavix-loader-" + std::to_string(::getpid()));
  std::ofstream(path, std::ios::binary) << bytes;
  const int fd = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  LoadedRecords loaded;
  const LoadResult result = loadFileRecords(fd, static_cast<int64_t>(bytes.size()), &loaded);
  ::close(fd);
  // Removed before the assertion on the result, which would leave the function and the file
  // behind.
  std::filesystem::remove(path);
  ASSERT_EQ(result, LoadResult::Loaded);
  int32_t expectedCount = 0;
  EXPECT_EQ(entriesOf(loaded.firstBlock, loaded.buffer), singleThreadEntries(bytes, &expectedCount));
  EXPECT_EQ(loaded.recordCount, expectedCount);
  EXPECT_EQ(loaded.usualLineEnd, mostCommonLineEnd(loaded.firstBlock));
  loaded.release();
}

TEST(RecordLoader, ThePlanStartsThreadsOnlyWhereTheyPay)
{
  constexpr int64_t M = int64_t{1} << 20;
  // A default budget knows no limit, so only the file's size decides here: 3 M is read by one
  // thread in a single part.
  const LoadPlan small = loadPlanFor(3 * M, MemoryBudget{});
  EXPECT_EQ(small.threads, 1);
  EXPECT_GE(small.partSize, 3 * M);
  // Each thread takes address space for its stack and heap: a tight limit leaves one.
  const LoadPlan limited = loadPlanFor(100 * M, MemoryBudget{-1, -1, -1, 200 * M, 0});
  EXPECT_EQ(limited.threads, 1);
  // With no limit, every processor the test may run on indexes a part (at most 32).
  cpu_set_t set;
  CPU_ZERO(&set);
  // Asks for the processors this process may use, which can be fewer than the machine has, as
  // under taskset or in a container.
  ASSERT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
  const LoadPlan large = loadPlanFor(100 * M, MemoryBudget{});
  EXPECT_EQ(large.threads, std::clamp(CPU_COUNT(&set), 1, 32));
  // Parts are big enough for two per thread to cover the file, which keeps the number of parts
  // near the number of threads.
  EXPECT_GE(large.partSize * large.threads * 2, 100 * M);
  EXPECT_GE(large.partSize, large.pieceSize);
}

TEST(MemoryBudget, TheLeastLimitDecides)
{
  constexpr int64_t G = int64_t{1} << 30;
  constexpr int64_t M = int64_t{1} << 20;
  // The figures are the memory available, then pairs of limit and use for the cgroup, the address
  // space and one more limit; the least remainder counts. The last case leaves 8 G, 6 - 1 = 5 G,
  // 16 - 12 = 4 G and 4 - 2 = 2 G, so 2 G. Use above its limit gives 0 and not a negative number,
  // which would read as unknown. An unknown use counts as none.
  const struct {
    MemoryBudget budget;
    int64_t available;
  } cases[] = {
      {MemoryBudget{}, -1},
      {MemoryBudget{8 * G}, 8 * G},
      {MemoryBudget{8 * G, 2 * G, 512 * M}, 1536 * M},
      {MemoryBudget{8 * G, 2 * G, -1}, 2 * G},
      {MemoryBudget{8 * G, 2 * G, 3 * G}, 0},
      {MemoryBudget{-1, -1, -1, 4 * G, 1 * G}, 3 * G},
      {MemoryBudget{-1, -1, -1, -1, -1, 1 * G, 200 * M}, 824 * M},
      {MemoryBudget{8 * G, 6 * G, 1 * G, 16 * G, 12 * G, 4 * G, 2 * G}, 2 * G},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.budget.available(), c.available);
}

TEST(MemoryBudget, AFileMustFitWithItsIndex)
{
  constexpr int64_t G = int64_t{1} << 30;
  constexpr int64_t M = int64_t{1} << 20;
  // 1 G needs 1024 + 256 + 64 = 1344 M, so 1345 M is enough and 1343 M is not. The share for the
  // threads applies to an empty file too, hence the refusal at 0 available. With INT64_MAX the sum
  // must not wrap round to a small number.
  const struct {
    int64_t available;
    int64_t fileSize;
    bool allowed;
  } cases[] = {
      {-1, int64_t{1} << 50, true},  // nothing known: nothing refused
      {2 * G, 1 * G, true},
      {1 * G, 1 * G, false},
      // 1 G of file, 256 M of index at one record in 32 bytes, 64 M for the threads
      {1345 * M, 1 * G, true},
      {1343 * M, 1 * G, false},
      {0, 0, false},
      {200 * M, 0, true},
      {4 * G, INT64_MAX, false},
  };
  for (const auto& c : cases) {
    const MemoryBudget budget{c.available};
    EXPECT_EQ(budget.allowsFile(c.fileSize), c.allowed) << c.available << " " << c.fileSize;
  }
  // The allowance is what remains after the file and the 64 M for threads: 4 G less 1 G less 64 M.
  // It stops at 0 when the file alone is too large, and has no bound when nothing is known.
  EXPECT_EQ(MemoryBudget{}.indexAllowance(G), INT64_MAX);
  EXPECT_EQ(MemoryBudget{4 * G}.indexAllowance(G), 3 * G - 64 * M);
  EXPECT_EQ(MemoryBudget{G}.indexAllowance(2 * G), 0);
}

TEST(MemoryBudget, FiguresComeFromMeminfoAndTheCgroups)
{
  namespace fs = std::filesystem;
  using Files = std::vector<std::pair<std::string, std::string>>;
  constexpr int64_t M = int64_t{1} << 20;
  // Each case lays out a small system tree under its own root. In the v2 case the group has no
  // limit, so its parent's 1024 M counts, with the parent's use: 500 M less 100 M of inactive file
  // cache is 400 M. The stat keys must match whole, since "active_file" is also the end of
  // "inactive_file", and "total_inactive_file" contains it.
  const struct {
    const char* name;
    Files files;
    int64_t memAvailable, cgroupLimit, cgroupUsage;
  } cases[] = {
      {"nothing to read", {}, -1, -1, -1},
      {"meminfo alone",
       {{"proc/meminfo", "MemTotal:       16000000 kB\nMemAvailable:    8192000 kB\n"}},
       int64_t{8192000} * 1024, -1, -1},
      {"cgroup v2: the least limit of the group and its parents, less the inactive file cache",
       {{"proc/self/cgroup", "0::/user/app\n"},
        {"sys/fs/cgroup/cgroup.controllers", "memory\n"},
        {"sys/fs/cgroup/user/app/cgroup.procs", ""},
        {"sys/fs/cgroup/user/app/memory.max", "max\n"},
        {"sys/fs/cgroup/user/memory.max", "1073741824\n"},
        {"sys/fs/cgroup/user/memory.current", "524288000\n"},
        {"sys/fs/cgroup/user/memory.stat", "active_file 7\ninactive_file 104857600\n"}},
       -1, 1024 * M, 400 * M},
      {"cgroup v1 seen from a container: its group is the root, and a huge limit is none",
       {{"proc/self/cgroup", "4:memory:/docker/abc\n0::/\n"},
        {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"},
        {"sys/fs/cgroup/memory/memory.usage_in_bytes", "1000\n"}},
       -1, -1, -1},
      {"cgroup v1 with a limit; the hierarchy's total cache is not its own",
       {{"proc/self/cgroup", "5:cpu,memory:/job\n"},
        {"sys/fs/cgroup/memory/job/cgroup.procs", ""},
        {"sys/fs/cgroup/memory/job/memory.limit_in_bytes", "2147483648\n"},
        {"sys/fs/cgroup/memory/job/memory.usage_in_bytes", "1073741824\n"},
        {"sys/fs/cgroup/memory/job/memory.stat", "total_inactive_file 999\ninactive_file 0\n"}},
       -1, 2048 * M, 1024 * M},
  };
  for (const auto& c : cases) {
    const fs::path root = fs::temp_directory_path() / ("tavix-budget-" + std::to_string(::getpid()));
    // Clears what an interrupted run or the case before may have left, as a stray file would
    // supply a figure the case does not expect.
    fs::remove_all(root);
    fs::create_directories(root);
    for (const auto& [path, text] : c.files) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
    const MemoryBudget budget = MemoryBudget::ofSystemFiles(root.string());
    EXPECT_EQ(budget.memAvailable, c.memAvailable) << c.name;
    EXPECT_EQ(budget.cgroupLimit, c.cgroupLimit) << c.name;
    EXPECT_EQ(budget.cgroupUsage, c.cgroupUsage) << c.name;
    // The address space limit is not among these files, so it stays unknown whatever the tree
    // holds.
    EXPECT_EQ(budget.addressSpaceLimit, -1) << c.name;
    fs::remove_all(root);
  }
}

TEST(MemoryBudget, ThisProcessHasFigures)
{
  // Every Linux system gives MemAvailable; what it leaves is never more than it says.
  const MemoryBudget budget = MemoryBudget::ofThisProcess();
  EXPECT_GT(budget.memAvailable, 0);
  EXPECT_LE(budget.available(), budget.memAvailable);
  // Unknown would be -1, so this also shows that at least one figure was found.
  EXPECT_GE(budget.available(), 0);
}

} // namespace
