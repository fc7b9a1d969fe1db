#include "document/record_classes.h"
#include "document/watched_record.h"

#include <algorithm>
#include <memory>

namespace {

struct StoreEntry {
  uint32_t stamp = 0;
  uint64_t lastUse = 0;
  RecordClasses classes;
};

// A few documents are open at a time; stores of closed ones are dropped when room is needed.
constexpr size_t MaxStores = 2 * ViewSlotCount;

std::vector<std::unique_ptr<StoreEntry>>& stores()
{
  static std::vector<std::unique_ptr<StoreEntry>> all;
  return all;
}

RecordsChangedFollower follower = nullptr;

uint32_t nextStamp = 0;
uint64_t useClock = 0;

StoreEntry* storeOfStamp(uint32_t stamp)
{
  if (stamp == 0)
    return nullptr;
  for (const auto& entry : stores())
    if (entry->stamp == stamp)
      return entry.get();
  return nullptr;
}

bool stampHeld(uint32_t stamp)
{
  for (const ViewSlot& slot : ViewSlots)
    if (slot.inUse() && slot.recordClassStamp == stamp)
      return true;
  return false;
}

void makeRoom()
{
  auto& all = stores();
  if (all.size() < MaxStores)
    return;
  std::erase_if(all, [](const auto& entry) { return !stampHeld(entry->stamp); });
  if (all.size() < MaxStores)
    return;
  // Every store is held: the least recently used goes, and its view builds a new one if asked.
  const auto oldest = std::min_element(all.begin(), all.end(),
                                       [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
  all.erase(oldest);
}

int32_t chunkCount(int32_t records)
{
  return (records + ClassChunkSize - 1) >> ClassChunkShift;
}

// The records [first, first + removed) were replaced by `inserted` records.
void shiftEntries(RecordClasses& c, int32_t first, int32_t removed, int32_t inserted, const RecordBlock* newFirst,
                  int32_t newCount)
{
  const int32_t oldCount = static_cast<int32_t>(c.entries.size());
  first = std::clamp(first, 0, oldCount);
  removed = std::clamp(removed, 0, oldCount - first);
  inserted = std::max(inserted, 0);
  if (oldCount - removed + inserted != newCount) {
    // The report does not add up: nothing kept can be trusted.
    c.reset(c.meaning, newFirst, newCount);
    return;
  }
  const auto at = c.entries.begin() + first;
  if (removed > inserted)
    c.entries.erase(at, at + (removed - inserted));
  else if (inserted > removed)
    c.entries.insert(at, static_cast<size_t>(inserted - removed), uint8_t{0});
  std::fill(c.entries.begin() + first, c.entries.begin() + first + inserted, uint8_t{0});
  // The first record after the change follows other records now.
  if (first + inserted < newCount)
    c.entries[static_cast<size_t>(first + inserted)] |= ClassSeam;
  c.validUpTo = std::min(c.validUpTo, first);
  c.chunks.resize(static_cast<size_t>(chunkCount(newCount)));
  std::fill(c.chunks.begin() + (first >> ClassChunkShift), c.chunks.end(), uint8_t{ChunkUnknown});
  c.firstBlock = newFirst;
  c.recordCount = newCount;
}

} // namespace

void RecordClasses::reset(const std::array<uint8_t, 32>& rule, const RecordBlock* first, int32_t count)
{
  meaning = rule;
  firstBlock = first;
  recordCount = std::max(count, 0);
  entries.assign(static_cast<size_t>(recordCount), uint8_t{0});
  validUpTo = 0;
  chunks.assign(static_cast<size_t>(chunkCount(recordCount)), uint8_t{ChunkUnknown});
}

RecordClasses& recordClassesOf(const ViewSlot& slot)
{
  StoreEntry* entry = storeOfStamp(slot.recordClassStamp);
  const auto describes = [&](const StoreEntry* candidate) {
    return candidate != nullptr && candidate->classes.firstBlock == slot.firstBlock &&
           candidate->classes.recordCount == slot.recordCount;
  };
  if (!describes(entry)) {
    // An expand view shows its parent's records: it takes the parent's store rather than working
    // the same classes out again.
    entry = nullptr;
    for (const ViewSlot& other : ViewSlots) {
      if (&other == &slot || !other.inUse() || slot.firstBlock == nullptr || other.firstBlock != slot.firstBlock ||
          other.language != slot.language)
        continue;
      if (StoreEntry* shared = storeOfStamp(other.recordClassStamp); describes(shared)) {
        entry = shared;
        slot.recordClassStamp = shared->stamp;
        break;
      }
    }
  }
  if (entry == nullptr) {
    // Otherwise a store of its own; so also for a slot copied from another one and then given
    // other records, which would spoil the other's.
    makeRoom();
    auto fresh = std::make_unique<StoreEntry>();
    if (++nextStamp == 0)
      ++nextStamp;
    fresh->stamp = nextStamp;
    fresh->classes.reset({}, slot.firstBlock, slot.recordCount);
    entry = fresh.get();
    stores().push_back(std::move(fresh));
    slot.recordClassStamp = entry->stamp;
  }
  entry->lastUse = ++useClock;
  return entry->classes;
}

void adoptRecordClasses(const ViewSlot& slot, PreparedClasses&& prepared)
{
  if (prepared.entries.empty() || static_cast<int64_t>(prepared.entries.size()) != slot.recordCount)
    return;
  RecordClasses& classes = recordClassesOf(slot);
  classes.meaning = prepared.meaning;
  classes.firstBlock = slot.firstBlock;
  classes.recordCount = slot.recordCount;
  classes.entries = std::move(prepared.entries);
  classes.validUpTo = classes.recordCount;
  classes.chunks.assign(static_cast<size_t>(chunkCount(classes.recordCount)), uint8_t{ChunkUnknown});
}

void reserveRecordClasses(const ViewSlot& slot, int32_t moreRecords)
{
  if (moreRecords <= 0)
    return;
  const auto reserve = [](StoreEntry* entry, int32_t more) {
    if (entry == nullptr)
      return;
    std::vector<uint8_t>& entries = entry->classes.entries;
    const size_t needed = entries.size() + static_cast<size_t>(more);
    // Grown as an insertion would grow it, so that a run of Enters does not copy it each time.
    if (entries.capacity() < needed)
      entries.reserve(std::max(needed, 2 * entries.capacity()));
    std::vector<uint8_t>& chunks = entry->classes.chunks;
    const auto chunksNeeded = static_cast<size_t>(chunkCount(static_cast<int32_t>(std::min<size_t>(needed, INT32_MAX))));
    if (chunks.capacity() < chunksNeeded)
      chunks.reserve(std::max(chunksNeeded, 2 * chunks.capacity()));
  };
  reserve(storeOfStamp(slot.recordClassStamp), moreRecords);
  for (const ViewSlot& other : ViewSlots)
    if (other.inUse() && &other != &slot &&
        ((slot.buffer != nullptr && other.buffer == slot.buffer) ||
         (slot.firstBlock != nullptr && other.firstBlock == slot.firstBlock)))
      reserve(storeOfStamp(other.recordClassStamp), moreRecords);
}

void recordsChanged(const ViewSlot& slot, int32_t firstIndex, int32_t removedCount, int32_t insertedCount)
{
  noteRecordIndexChanged();
  // Dialogs that act on a record later follow it here.
  WatchedRecord::followChange(slot, firstIndex, removedCount, insertedCount);
  if (follower != nullptr)
    follower(slot, firstIndex, removedCount, insertedCount);
  // Every store of a view on the same document, each changed once.
  std::vector<StoreEntry*> affected;
  const auto add = [&](const ViewSlot& view) {
    StoreEntry* entry = storeOfStamp(view.recordClassStamp);
    if (entry != nullptr && std::find(affected.begin(), affected.end(), entry) == affected.end())
      affected.push_back(entry);
  };
  add(slot);
  for (const ViewSlot& other : ViewSlots) {
    if (!other.inUse() || &other == &slot)
      continue;
    const bool sameBuffer = slot.buffer != nullptr && other.buffer == slot.buffer;
    const bool sameIndex = slot.firstBlock != nullptr && other.firstBlock == slot.firstBlock;
    if (sameBuffer || sameIndex)
      add(other);
  }
  for (StoreEntry* entry : affected)
    shiftEntries(entry->classes, firstIndex, removedCount, insertedCount, slot.firstBlock, slot.recordCount);
}

void setRecordsChangedFollower(RecordsChangedFollower routine)
{
  follower = routine;
}

void releaseRecordClasses()
{
  stores().clear();
}
