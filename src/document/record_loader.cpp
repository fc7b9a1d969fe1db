#include "document/record_loader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "document/memory_budget.h"
#include "document/record_classifier.h"
#include "document/view_slot.h"
#include "settings/utf8_scan.h"

namespace {

// Below this a file is read and indexed on the calling thread: starting threads would cost more
// than they save.
constexpr int64_t ThreadedFileSize = int64_t{4} << 20;
// A part's pieces stay in the cache between reading and indexing.
constexpr int64_t DefaultPieceSize = int64_t{256} << 10;
// A record that starts more than this many bytes before the end of what was read is the whole
// file's record: its 257-byte window and the byte after a CR at the window's end are there.
constexpr int64_t RecordReach = MaxRecordLength + 1;
// A file's buffer from this size on is asked for in huge pages where the system has them.
constexpr uintptr_t HugePage = uintptr_t{2} << 20;
constexpr int64_t HugePageBuffer = int64_t{8} << 20;
// A block is never shrunk below the capacity of the smallest block buildRecordIndex makes.
constexpr int32_t KeptCapacity = 1024;
// What a thread costs in address space: its stack and the heap the allocator gives it.
constexpr int64_t ThreadAddressSpace = int64_t{80} << 20;

// Capacity of a part's next block for the bytes it has still to index: one entry per 32 bytes,
// plus 1024. Entries past the records made are never touched and are given back at the end, so
// the estimate errs on the high side: a part's records then fit in one block.
int32_t partBlockCapacity(int64_t bytesRemaining)
{
  return static_cast<int32_t>(std::min<int64_t>(bytesRemaining / 32 + KeptCapacity, INT32_MAX / 2));
}

// One part of the file and what its thread found in it.
struct Part {
  int64_t begin = 0;
  int64_t end = 0;
  int64_t firstStart = -1;  // the first record start in the part's own bytes; -1 when none is
  int64_t pendingCr = -1;   // a CR on the part's last byte: whether it ends the line with the next
                            // byte's LF is known once the next part is read
  int64_t reached = -1;     // where the records the thread made end
  int64_t readTo = 0;       // bytes read up to here; short of `end` when the file shrank
  std::vector<RecordBlock*> blocks;
  LineEndCounts counts;

  // The classes of the records the thread made, the part entered with a closed state, and
  // entered with an open one as far as the two differ: from the first record after which both
  // hand on the same state, they agree.
  std::vector<uint8_t> closedEntries;
  std::vector<uint8_t> openEntries;
  bool closedState = false;
  bool openState = true;
  bool agreed = false;
  bool classesFailed = false;
  size_t classifiedBlock = 0;  // the next record to classify: block and entry in `blocks`
  int32_t classifiedEntry = 0;
  // Whether the part's bytes are UTF-8, looked at as each piece is read.
  Utf8Scan utf8;
};

class PartLoader {
public:
  PartLoader(char* buffer, const PieceReader* read, int64_t pieceSize, int64_t allowance,
             const RecordClassifier* classifier)
      : m_buffer(buffer), m_read(read), m_pieceSize(pieceSize), m_allowance(allowance), m_classifier(classifier)
  {
  }

  LoadResult failure() const { return static_cast<LoadResult>(m_failure.load()); }

  // Reads the part and makes the records that lie wholly in it, from its first record start.
  void load(Part& part)
  {
    int64_t at = part.begin;
    int64_t scanFrom = part.begin;
    int64_t pos = part.begin == 0 ? 0 : -1;
    part.firstStart = pos;
    part.utf8 = Utf8Scan(part.begin > 0);
    while (at < part.end && failure() == LoadResult::Loaded) {
      const int64_t wanted = std::min(m_pieceSize, part.end - at);
      const int64_t got = m_read == nullptr ? wanted : std::max<int64_t>(0, (*m_read)(m_buffer + at, at, wanted));
      if (part.utf8.valid())
        part.utf8.feed(m_buffer + at, static_cast<size_t>(std::min(got, wanted)));
      at += std::min(got, wanted);
      const bool shortRead = got < wanted;
      if (pos < 0 && part.pendingCr < 0) {
        const int64_t q = scanFrom + distanceToLineEnd(m_buffer + scanFrom, at - scanFrom);
        if (q == at) {
          scanFrom = at;
        } else if (m_buffer[q] == '\n') {
          pos = q + 1;
        } else if (q + 1 < at) {
          pos = q + 1 + (m_buffer[q + 1] == '\n' ? 1 : 0);
        } else if (at == part.end) {
          part.pendingCr = q;
        } else {
          scanFrom = q;  // the byte after the CR comes with the next piece
        }
        part.firstStart = pos;
      }
      if (pos >= 0) {
        pos = split(part, pos, at - RecordReach, at);
        classifyMade(part);
      }
      if (shortRead)
        break;
    }
    part.readTo = at;
    part.reached = pos;
  }

  // Gives the part the block its bytes most likely need; false when memory ran out.
  bool prepare(Part& part)
  {
    RecordBlock* block = allocate(partBlockCapacity(part.end - part.begin));
    if (block == nullptr)
      return false;
    part.blocks.reserve(4);
    part.blocks.push_back(block);
    if (m_classifier != nullptr) {
      // Had here for the same reason as the block; entries never written cost no memory.
      try {
        part.closedEntries.reserve(static_cast<size_t>(block->capacity));
        if (part.begin > 0)
          part.openEntries.reserve(static_cast<size_t>(block->capacity));
      } catch (const std::bad_alloc&) {
        part.classesFailed = true;
      }
    }
    return true;
  }

  // Classifies the records the part's thread has made since it last did, for both states the
  // part may be entered in; the first part is always entered closed.
  void classifyMade(Part& part) noexcept
  {
    if (m_classifier == nullptr || part.classesFailed)
      return;
    try {
      for (; part.classifiedBlock < part.blocks.size(); ++part.classifiedBlock, part.classifiedEntry = 0) {
        const RecordBlock* block = part.blocks[part.classifiedBlock];
        const SourceRecord* entries = block->entries();
        for (; part.classifiedEntry < block->count; ++part.classifiedEntry) {
          const SourceRecord& record = entries[part.classifiedEntry];
          part.closedEntries.push_back(m_classifier->classify(record, part.closedState));
          if (part.begin > 0 && !part.agreed) {
            part.openEntries.push_back(m_classifier->classify(record, part.openState));
            part.agreed = part.openState == part.closedState;
          }
        }
        if (part.classifiedBlock + 1 == part.blocks.size())
          break;  // more records may come into this block
      }
    } catch (const std::bad_alloc&) {
      part.classesFailed = true;
    }
  }

  // Appends the part's classes to `entries` for the part entered with `state`, which becomes
  // the state after its last record: the thread's outcome for that state, then the records the
  // join made, classified here. False when classes could not be had.
  bool chainClasses(Part& part, bool& state, std::vector<uint8_t>& entries) noexcept
  {
    if (part.classesFailed)
      return false;
    try {
      const std::vector<uint8_t>& closed = part.closedEntries;
      if (!state || closed.empty()) {
        entries.insert(entries.end(), closed.begin(), closed.end());
        if (!closed.empty())
          state = part.closedState;
      } else {
        const std::vector<uint8_t>& open = part.openEntries;
        entries.insert(entries.end(), open.begin(), open.end());
        entries.insert(entries.end(), closed.begin() + static_cast<std::ptrdiff_t>(open.size()), closed.end());
        state = part.agreed ? part.closedState : part.openState;
      }
      std::vector<uint8_t>().swap(part.closedEntries);
      std::vector<uint8_t>().swap(part.openEntries);
      // The records the join made after the thread's.
      for (; part.classifiedBlock < part.blocks.size(); ++part.classifiedBlock, part.classifiedEntry = 0) {
        const RecordBlock* block = part.blocks[part.classifiedBlock];
        for (; part.classifiedEntry < block->count; ++part.classifiedEntry)
          entries.push_back(m_classifier->classify(block->entries()[part.classifiedEntry], state));
      }
      return true;
    } catch (const std::bad_alloc&) {
      return false;
    }
  }

  // Makes records from `pos` that start before `startLimit`, seeing the bytes before `end`, into
  // the part's blocks; returns where the next record starts, or -1 when memory ran out.
  int64_t split(Part& part, int64_t pos, int64_t startLimit, int64_t end)
  {
    while (pos >= 0 && pos < startLimit && pos < end) {
      RecordBlock* block = part.blocks.empty() ? nullptr : part.blocks.back();
      if (block == nullptr || block->count == block->capacity) {
        block = allocate(partBlockCapacity(std::max(part.end, end) - pos));
        if (block == nullptr)
          return -1;
        try {
          part.blocks.push_back(block);
        } catch (const std::bad_alloc&) {
          // On a reading thread nothing may throw: the load ends as any want of memory ends it.
          std::free(block);
          fail(LoadResult::NoMemory);
          return -1;
        }
      }
      pos = splitRecordsBefore(m_buffer, block, pos, startLimit, end, &part.counts);
    }
    return pos;
  }

  // Gives a part's last block back its unused entries; a block left empty is freed. A block
  // keeps room for the smallest block's worth of records, as editing puts up to half a block's
  // capacity of new records into one block.
  void shrinkLast(Part& part)
  {
    if (part.blocks.empty())
      return;
    RecordBlock* block = part.blocks.back();
    if (block->count == 0) {
      m_used -= static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{block->capacity} * int64_t{sizeof(SourceRecord)};
      std::free(block);
      part.blocks.pop_back();
      return;
    }
    const int32_t kept = std::max(block->count, std::min(block->capacity, KeptCapacity));
    if (kept < block->capacity) {
      auto* smaller = static_cast<RecordBlock*>(
          std::realloc(block, sizeof(RecordBlock) + static_cast<size_t>(kept) * sizeof(SourceRecord)));
      if (smaller != nullptr) {
        m_used -= int64_t{smaller->capacity - kept} * int64_t{sizeof(SourceRecord)};
        smaller->capacity = kept;
        part.blocks.back() = block = smaller;
      }
    }
    // Whoever closes up a block reads every entry up to its capacity.
    std::memset(static_cast<void*>(block->entries() + block->count), 0,
                static_cast<size_t>(block->capacity - block->count) * sizeof(SourceRecord));
  }

  // Joins the loaded parts of a file of `size` bytes into one chain in `out`: each part makes
  // the records up to where the next one's first record starts (a part without a line end of
  // its own is all made by the part before it), then gives back its unused entries.
  LoadResult join(std::vector<Part>& parts, int64_t size, LoadedRecords* out)
  {
    const size_t n = parts.size();
    std::vector<int64_t> starts(n + 1);
    starts[n] = size;
    for (size_t k = n; k-- > 0;) {
      const Part& part = parts[k];
      if (k == 0)
        starts[k] = 0;
      else if (part.firstStart >= 0)
        starts[k] = part.firstStart;
      else if (part.pendingCr >= 0)
        starts[k] = part.pendingCr + 1 + (part.pendingCr + 1 < size && m_buffer[part.pendingCr + 1] == '\n' ? 1 : 0);
      else
        starts[k] = starts[k + 1];
    }
    LineEndCounts counts;
    int64_t total = 0;
    Utf8Scan utf8 = parts[0].utf8;
    for (size_t k = 1; k < n && utf8.valid(); ++k)
      utf8.join(parts[k].utf8);
    out->utf8 = utf8.complete() && utf8.multiByte();
    RecordBlock** link = &out->firstBlock;
    bool classified = m_classifier != nullptr;
    bool state = false;
    std::vector<uint8_t> classes;
    if (classified) {
      size_t estimate = 0;
      for (const Part& part : parts)
        estimate += part.closedEntries.size() + 64;
      try {
        classes.reserve(estimate);
      } catch (const std::bad_alloc&) {
        classified = false;
      }
    }
    for (size_t k = 0; k < n; ++k) {
      Part& part = parts[k];
      const int64_t from = part.reached >= 0 ? part.reached : starts[k];
      if (split(part, from, starts[k + 1], starts[k + 1]) < 0) {
        *link = nullptr;
        RecordBlock::freeChain(out->firstBlock);
        out->firstBlock = nullptr;
        return failure();
      }
      if (classified)
        classified = chainClasses(part, state, classes);
      shrinkLast(part);
      for (RecordBlock* block : part.blocks) {
        *link = block;
        link = &block->next;
        total += block->count;
      }
      part.blocks.clear();
      for (int i = 0; i <= EndNone; ++i)
        counts.of[i] += part.counts.of[i];
    }
    *link = nullptr;
    if (total > INT32_MAX) {
      // Record numbers are 32 bits wide.
      RecordBlock::freeChain(out->firstBlock);
      out->firstBlock = nullptr;
      return LoadResult::TooLarge;
    }
    out->recordCount = static_cast<int32_t>(total);
    out->usualLineEnd = mostCommonLineEnd(counts);
    if (classified && static_cast<int64_t>(classes.size()) == total) {
      out->classes.meaning = m_classifier->meaning();
      out->classes.entries = std::move(classes);
    }
    return LoadResult::Loaded;
  }

private:
  // A block whose entries are written as records are made: only what is filled is touched.
  RecordBlock* allocate(int32_t capacity)
  {
    const int64_t bytes = static_cast<int64_t>(sizeof(RecordBlock)) + int64_t{capacity} * int64_t{sizeof(SourceRecord)};
    if (m_used.fetch_add(bytes) + bytes > m_allowance) {
      m_used -= bytes;
      fail(LoadResult::TooLarge);
      return nullptr;
    }
    auto* block = static_cast<RecordBlock*>(std::malloc(static_cast<size_t>(bytes)));
    if (block == nullptr) {
      m_used -= bytes;
      fail(LoadResult::NoMemory);
      return nullptr;
    }
    block->next = nullptr;
    block->capacity = capacity;
    block->count = 0;
    block->hasGaps = 0;
    return block;
  }

  void fail(LoadResult why)
  {
    int expected = static_cast<int>(LoadResult::Loaded);
    m_failure.compare_exchange_strong(expected, static_cast<int>(why));
  }

  char* m_buffer;
  const PieceReader* m_read;
  int64_t m_pieceSize;
  int64_t m_allowance;
  const RecordClassifier* m_classifier;
  std::atomic<int64_t> m_used{0};
  std::atomic<int> m_failure{static_cast<int>(LoadResult::Loaded)};
};

void freeParts(std::vector<Part>& parts)
{
  for (Part& part : parts) {
    for (RecordBlock* block : part.blocks)
      std::free(block);
    part.blocks.clear();
  }
}

// Cuts [0, size) into parts of `partSize` and loads them on `threads` threads, each taking the
// next part not yet taken.
void loadParts(PartLoader& loader, std::vector<Part>& parts, int threads)
{
  std::atomic<size_t> next{0};
  const auto work = [&] {
    for (size_t k = next++; k < parts.size(); k = next++)
      loader.load(parts[k]);
  };
  std::vector<std::thread> helpers;
  const int wanted = std::min<int>(threads, static_cast<int>(parts.size())) - 1;
  for (int i = 0; i < wanted; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads to be had: those started and this one do the rest
    }
  }
  work();
  for (std::thread& helper : helpers)
    helper.join();
}

} // namespace

int processorsToRunOn()
{
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return CPU_COUNT(&set);
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

LoadPlan loadPlanFor(int64_t fileSize, const MemoryBudget& budget)
{
  LoadPlan plan;
  plan.pieceSize = DefaultPieceSize;
  plan.partSize = std::max<int64_t>(fileSize, 1);
  if (fileSize < ThreadedFileSize)
    return plan;
  // Past a few dozen threads the memory bus is the limit, and each thread's stack costs memory.
  int threads = std::clamp(processorsToRunOn(), 1, 32);
  // Where the address space or the data segment is limited, each thread's stack and heap count.
  if (budget.addressSpaceLimit >= 0 || budget.dataLimit >= 0) {
    const int64_t spare = budget.available() - fileSize - estimatedIndexBytes(fileSize);
    threads = static_cast<int>(std::clamp<int64_t>(spare / ThreadAddressSpace, 1, threads));
  }
  plan.threads = threads;
  // Two parts a thread, so that a thread that finishes early takes another part.
  const int64_t parts = int64_t{threads} * 2;
  plan.partSize = std::max<int64_t>((fileSize + parts - 1) / parts, DefaultPieceSize);
  return plan;
}

PieceReader fileReader(int fd)
{
  return [fd](char* into, int64_t offset, int64_t length) -> int64_t {
    int64_t done = 0;
    while (done < length) {
      const ssize_t n = ::pread(fd, into + done, static_cast<size_t>(length - done), static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0)
        return done > 0 ? done : -1;
      if (n == 0)
        break;
      done += n;
    }
    return done;
  };
}

void LoadedRecords::giveTo(ViewSlot& slot)
{
  slot.buffer = buffer;
  slot.fileSize = size;
  slot.firstBlock = firstBlock;
  slot.recordCount = recordCount;
  slot.loadedLineEnd = usualLineEnd;
  slot.encoding = static_cast<uint8_t>(utf8 ? TextEncoding::Utf8 : TextEncoding::Cp437);
  adoptRecordClasses(slot, std::move(classes));
  classes = PreparedClasses{};
}

void LoadedRecords::release()
{
  std::free(buffer);
  buffer = nullptr;
  RecordBlock::freeChain(firstBlock);
  firstBlock = nullptr;
  size = 0;
  recordCount = 0;
  usualLineEnd = EndUsual;
  utf8 = false;
  classes = PreparedClasses{};
}

// An empty file is one empty record with no line end, so that it can be typed into like any
// other and saved unchanged as the 0 bytes it was. Its text points into a buffer of its own.
static LoadResult loadEmptyFile(LoadedRecords* out)
{
  char* buffer = static_cast<char*>(std::malloc(1));
  RecordBlock* block = buffer == nullptr ? nullptr : RecordBlock::allocate(1);
  if (block == nullptr) {
    std::free(buffer);
    return LoadResult::NoMemory;
  }
  block->entries()[0] = SourceRecord(buffer, 0, 0, EndNone);
  block->count = 1;
  out->buffer = buffer;
  out->firstBlock = block;
  out->recordCount = 1;
  return LoadResult::Loaded;
}

LoadResult loadRecords(int64_t size, const PieceReader& read, const LoadPlan& plan, int64_t indexAllowance,
                       LoadedRecords* out, const RecordClassifier* classifier)
{
  *out = LoadedRecords{};
  noteRecordIndexChanged();
  if (size <= 0)
    return loadEmptyFile(out);
  char* buffer = static_cast<char*>(std::malloc(static_cast<size_t>(size)));
  if (buffer == nullptr)
    return LoadResult::NoMemory;
  if (size >= HugePageBuffer) {
    // Every byte of the buffer is written: huge pages take a fault where 512 small ones would.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(buffer) + HugePage - 1) & ~(HugePage - 1);
    const uintptr_t last = (reinterpret_cast<uintptr_t>(buffer) + static_cast<uintptr_t>(size)) & ~(HugePage - 1);
    if (last > first)
      ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
  }

  const int64_t partSize = std::max<int64_t>(plan.partSize, 1);
  std::vector<Part> parts(static_cast<size_t>((size + partSize - 1) / partSize));
  for (size_t k = 0; k < parts.size(); ++k) {
    parts[k].begin = static_cast<int64_t>(k) * partSize;
    parts[k].end = std::min(size, parts[k].begin + partSize);
  }
  PartLoader loader(buffer, &read, std::max<int64_t>(plan.pieceSize, 1), indexAllowance, classifier);
  if (plan.threads > 1) {
    // Each part's first block is had here, where it is almost always its only one: a thread
    // that allocates nothing gets no heap of its own from the allocator, which would cost
    // memory and time for every thread.
    for (Part& part : parts)
      if (!loader.prepare(part))
        break;
  }
  if (loader.failure() == LoadResult::Loaded)
    loadParts(loader, parts, std::max(plan.threads, 1));
  LoadResult result = loader.failure();

  // A file that shrank while it was read is indexed as far as it was read, on this thread.
  int64_t readSize = size;
  for (const Part& part : parts)
    if (part.readTo < part.end) {
      readSize = part.readTo;
      break;
    }
  if (result == LoadResult::Loaded && readSize < size) {
    freeParts(parts);
    size = readSize;
    if (size == 0) {
      std::free(buffer);
      return loadEmptyFile(out);
    }
    if (char* smaller = static_cast<char*>(std::realloc(buffer, static_cast<size_t>(size))))
      buffer = smaller;
    parts.assign(1, Part{});
    parts[0].end = size;
    PartLoader again(buffer, nullptr, size, indexAllowance, classifier);
    again.load(parts[0]);
    result = again.failure();
    if (result == LoadResult::Loaded)
      result = again.join(parts, size, out);
  } else if (result == LoadResult::Loaded) {
    result = loader.join(parts, size, out);
  }
  if (result != LoadResult::Loaded) {
    freeParts(parts);
    std::free(buffer);
    *out = LoadedRecords{};
    return result;
  }
  out->buffer = buffer;
  out->size = size;
  return LoadResult::Loaded;
}

namespace {

// Files of the kernel's own file systems (/proc, /sys) say they hold 0 bytes and yet give text
// when read: they are read to their end. A bound keeps one that never ends from taking the memory.
constexpr int64_t UnsizedFileLimit = int64_t{256} << 20;

LoadResult loadUnsizedFile(int fd, LoadedRecords* out, const RecordClassifier* classifier)
{
  std::string text;
  char piece[65536];
  for (;;) {
    const ssize_t n = ::read(fd, piece, sizeof piece);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return LoadResult::NoMemory;  // reported as a file that cannot be allocated
    if (n == 0)
      break;
    if (static_cast<int64_t>(text.size()) + n > UnsizedFileLimit)
      return LoadResult::TooLarge;
    text.append(piece, static_cast<size_t>(n));
  }
  const int64_t size = static_cast<int64_t>(text.size());
  const PieceReader fromText = [&text](char* into, int64_t offset, int64_t length) -> int64_t {
    const int64_t n = std::max<int64_t>(0, std::min<int64_t>(length, static_cast<int64_t>(text.size()) - offset));
    std::memcpy(into, text.data() + offset, static_cast<size_t>(n));
    return n;
  };
  return loadRecords(size, fromText, loadPlanFor(size, MemoryBudget{}), INT64_MAX, out, classifier);
}

} // namespace

LoadResult loadFileRecords(int fd, int64_t size, LoadedRecords* out, const RecordClassifier* classifier)
{
  *out = LoadedRecords{};
  if (size == 0)
    return loadUnsizedFile(fd, out, classifier);
  // A small file is never what breaks the memory's back, and include searches open many: the
  // system's figures, a dozen file reads, are asked only for larger ones.
  if (size < ThreadedFileSize)
    return loadRecords(size, fileReader(fd), loadPlanFor(size, MemoryBudget{}), INT64_MAX, out, classifier);
  const MemoryBudget budget = MemoryBudget::ofThisProcess();
  if (!budget.allowsFile(size))
    return LoadResult::TooLarge;
  return loadRecords(size, fileReader(fd), loadPlanFor(size, budget), budget.indexAllowance(size), out, classifier);
}
