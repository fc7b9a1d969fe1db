#include "language/record_parts.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "document/record_loader.h"

namespace {

// A part smaller than this costs more to hand to a thread than it takes to walk; one of this
// size (about a megabyte of source) is still walked in a tenth of a millisecond, so that a file
// of a million lines gives every core of a large machine parts of its own.
constexpr int32_t DefaultRecordsPerPart = 32768;
// Past a few dozen threads the memory bus is the limit.
constexpr int MaxThreads = 32;

int32_t recordsPerPart = 0;
int threadsWanted = 0;

int threadsToUse()
{
  return threadsWanted > 0 ? threadsWanted : std::clamp(processorsToRunOn(), 1, MaxThreads);
}

// Runs `work` on `threads` threads, the calling one among them; fewer when no more can be had.
// What the first of the threads that failed threw (running out of memory, mostly), kept to be
// thrown again on the calling thread once every helper is joined: an exception that leaves a
// thread ends the program.
class FirstFailure {
public:
  // Runs `work`, keeping what it throws; true when it threw.
  template <typename Work> bool run(Work&& work)
  {
    try {
      work();
      return false;
    } catch (...) {
      const std::lock_guard<std::mutex> lock(m_mutex);
      if (!m_failure)
        m_failure = std::current_exception();
      return true;
    }
  }
  void rethrow()
  {
    if (m_failure)
      std::rethrow_exception(m_failure);
  }

private:
  std::mutex m_mutex;
  std::exception_ptr m_failure;
};

void runOnThreads(int threads, const std::function<void()>& work)
{
  FirstFailure failure;
  const auto guarded = [&] { failure.run(work); };
  std::vector<std::thread> helpers;
  for (int i = 1; i < threads; ++i) {
    try {
      helpers.emplace_back(guarded);
    } catch (const std::system_error&) {
      break;
    }
  }
  guarded();
  for (std::thread& helper : helpers)
    helper.join();
  failure.rethrow();
}

} // namespace

void setRecordPartSizing(int32_t records, int threads)
{
  recordsPerPart = std::max(records, 0);
  threadsWanted = std::max(threads, 0);
}

std::vector<RecordPart> recordParts(const ViewSlot& slot, int32_t from, int32_t to)
{
  std::vector<RecordPart> parts;
  to = std::min(to, slot.recordCount);
  if (from >= to)
    return parts;
  const int threads = threadsToUse();
  // Four parts a thread, so that a thread that finishes early takes another.
  const int64_t wanted = std::min<int64_t>(int64_t{threads} * 4, (to - from) / (recordsPerPart > 0 ? recordsPerPart : DefaultRecordsPerPart));
  const int32_t count = threads > 1 ? static_cast<int32_t>(std::max<int64_t>(wanted, 1)) : 1;
  const int32_t size = static_cast<int32_t>((int64_t{to} - from + count - 1) / count);
  // One walk down the chain finds where every part starts.
  std::optional<RecordPosition> position = LocateRecord(slot, from);
  int32_t index = from;
  while (position && index < to) {
    const int32_t end = std::min<int64_t>(to, int64_t{index} + size);
    parts.push_back({index, end, *position});
    if (end >= to)
      break;
    // Steps a block at a time to the next part's first record.
    int32_t remaining = end - index;
    RecordPosition at = *position;
    while (at.block != nullptr && at.entry + remaining >= at.block->count) {
      remaining -= at.block->count - at.entry;
      at = RecordPosition{at.block->next, 0};
    }
    if (at.block == nullptr) {
      position = LocateRecord(slot, end);  // the chain is shorter than the count says
    } else {
      at.entry += remaining;
      position = at;
    }
    index = end;
  }
  return parts;
}

std::optional<int64_t> firstHitInParts(const std::vector<RecordPart>& parts, const PartSearch& search)
{
  if (parts.size() == 1)
    return search(parts[0], [] { return false; });
  std::vector<std::optional<int64_t>> hits(parts.size());
  std::atomic<size_t> next{0};
  std::atomic<size_t> firstHit{parts.size()};
  runOnThreads(std::min<int>(threadsToUse(), static_cast<int>(parts.size())), [&] {
    for (size_t k = next++; k < parts.size() && k < firstHit.load(); k = next++) {
      hits[k] = search(parts[k], [&firstHit, k] { return firstHit.load(std::memory_order_relaxed) < k; });
      if (hits[k]) {
        size_t seen = firstHit.load();
        while (k < seen && !firstHit.compare_exchange_weak(seen, k)) {
        }
      }
    }
  });
  // Every part before the first that found something was searched whole.
  for (const std::optional<int64_t>& hit : hits)
    if (hit)
      return hit;
  return std::nullopt;
}

bool visitParts(size_t partCount, const std::function<void(size_t k, const std::function<bool()>& stopped)>& visit,
                const std::function<bool(size_t partsDone)>& keepGoing)
{
  std::atomic<size_t> next{0};
  std::atomic<size_t> done{0};
  std::atomic<bool> stop{false};
  const std::function<bool()> stopped = [&stop] { return stop.load(std::memory_order_relaxed); };
  FirstFailure failure;
  const auto work = [&] {
    if (failure.run([&] {
          for (size_t k = next++; k < partCount && !stop.load(); k = next++) {
            visit(k, stopped);
            ++done;
          }
        }))
      stop = true;
  };
  const int threads = std::min<int>(threadsToUse(), static_cast<int>(partCount));
  std::vector<std::thread> helpers;
  for (int i = 0; i < threads; ++i) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (helpers.empty())
    work();
  while (done.load() < partCount && !stop.load()) {
    if (!keepGoing(done.load()))
      stop = true;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (next.load() >= partCount && done.load() >= partCount)
      break;
  }
  for (std::thread& helper : helpers)
    helper.join();
  failure.rethrow();
  return !stop.load();
}

const SourceRecord* recordHolding(const SourceRecord* first, const SourceRecord* end, const char* at)
{
  return std::upper_bound(first, end, at, [](const char* found, const SourceRecord& record) { return found < record.text(); }) - 1;
}
