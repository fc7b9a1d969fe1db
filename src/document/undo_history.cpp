#include "document/undo_history.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "document/record_classes.h"
#include "document/replace_record.h"

namespace {

// One change of records: from index `first` on, the records in `removed` were taken out and
// `inserted` records put in their place. Undoing it swaps the two, so that the same change then
// describes the redo.
struct Change {
  int32_t first = 0;
  int32_t inserted = 0;
  RecordBlock* removed = nullptr;  // a block holding exactly the records taken out; null for none

  int32_t removedCount() const { return removed != nullptr ? removed->count : 0; }
};

struct Step {
  std::vector<Change> changes;  // in the order they were made
  UndoPlace before;
  UndoPlace after;
  int slot = -1;  // the view that made it
  bool typing = false;
  bool open = false;  // later changes still join it
};

void freeChanges(Step& step)
{
  for (Change& change : step.changes)
    std::free(change.removed);
  step.changes.clear();
}

// Copies of edit-pool text, for as long as the document lives: records taken out keep their
// text, since the pool line they pointed at may be rewritten in place by a later edit.
class TextStore {
public:
  const char* copy(const char* text, int32_t length)
  {
    const size_t need = static_cast<size_t>(std::max(length, 1));
    if (m_left < need) {
      const size_t size = std::max(need, ChunkSize);
      m_chunks.push_back(std::make_unique<char[]>(size));
      m_at = m_chunks.back().get();
      m_left = size;
    }
    if (length > 0)
      std::memcpy(m_at, text, static_cast<size_t>(length));
    const char* kept = m_at;
    m_at += need;
    m_left -= need;
    return kept;
  }

private:
  static constexpr size_t ChunkSize = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> m_chunks;
  char* m_at = nullptr;
  size_t m_left = 0;
};

struct History {
  const RecordBlock* document = nullptr;  // the first block of the document's index
  std::vector<Step> steps;
  size_t done = 0;       // steps[0, done) are in force
  int64_t savedAt = 0;   // the `done` whose records the file holds; -1 when none does
  TextStore texts;

  History() = default;
  History(const History&) = delete;
  History& operator=(const History&) = delete;
  ~History()
  {
    for (Step& step : steps)
      freeChanges(step);
  }
};

std::vector<std::unique_ptr<History>>& histories()
{
  static std::vector<std::unique_ptr<History>> all;
  return all;
}

// The outermost UndoScope open.
struct OpenScope {
  ViewSlot* slot = nullptr;
  int depth = 0;
  EditKind kind = EditKind::Other;
  UndoPlace before;
};
OpenScope scope;

// Set while a step is being undone or redone: its own changes of records are not new steps.
bool replaying = false;

History* historyOf(const ViewSlot& slot)
{
  if (slot.firstBlock == nullptr)
    return nullptr;
  for (const auto& h : histories())
    if (h->document == slot.firstBlock)
      return h.get();
  return nullptr;
}

History& historyFor(const ViewSlot& slot)
{
  if (History* h = historyOf(slot))
    return *h;
  auto fresh = std::make_unique<History>();
  fresh->document = slot.firstBlock;
  // A document already modified when its first change is kept cannot be undone back to its file.
  fresh->savedAt = slot.has(Modified) ? -1 : 0;
  histories().push_back(std::move(fresh));
  return *histories().back();
}

UndoPlace placeOf(const ViewSlot& slot)
{
  return UndoPlace{slot.topRecord, slot.firstColumn, slot.markRecord, slot.markColumn};
}

int slotIndexOf(const ViewSlot& slot)
{
  return static_cast<int>(&slot - ViewSlots);
}

void closeOpenStep(History& h)
{
  if (!h.steps.empty())
    h.steps.back().open = false;
}

// Every change of records sets Modified and only a save (or the end of the document) clears
// it: a document found unmodified is what its file holds, here in the history.
void noteIfSaved(History& h, const ViewSlot& slot)
{
  if (slot.has(Modified) || h.savedAt == static_cast<int64_t>(h.done))
    return;
  closeOpenStep(h);
  h.savedAt = static_cast<int64_t>(h.done);
}

void dropRedo(History& h)
{
  if (h.done >= h.steps.size())
    return;
  for (size_t i = h.done; i < h.steps.size(); ++i)
    freeChanges(h.steps[i]);
  h.steps.erase(h.steps.begin() + static_cast<std::ptrdiff_t>(h.done), h.steps.end());
  if (h.savedAt > static_cast<int64_t>(h.done))
    h.savedAt = -1;
}

void dropAll(History& h)
{
  for (Step& step : h.steps)
    freeChanges(step);
  h.steps.clear();
  h.done = 0;
  h.savedAt = -1;
}

// Copies the entries of `count` records from index `from` on to `out`, their edit-pool text to
// the history's own store.
void copyEntries(History& h, const ViewSlot& slot, int32_t from, int32_t count, SourceRecord* out)
{
  if (count <= 0)
    return;
  const int32_t missing = forEachEntryRun(slot, from, count, [&](RecordBlock* block, int32_t entry, int32_t here) {
    std::memcpy(static_cast<void*>(out), block->entries() + entry, static_cast<size_t>(here) * sizeof(SourceRecord));
    for (int32_t i = 0; i < here; ++i) {
      if ((out[i].recordFlags() & RecordInEditPool) != 0) {
        out[i].setText(h.texts.copy(out[i].text(), out[i].length()));
        out[i].setRecordFlags(out[i].recordFlags() & static_cast<uint8_t>(~RecordInEditPool));
      }
    }
    out += here;
  });
  if (missing > 0)
    throw std::bad_alloc();  // the index has fewer records than its count says: nothing is kept
}

// One block of the records [beforeFrom, +beforeCount) of the index, then those of `middle`, then
// [afterFrom, +afterCount); null when that is none. Frees `middle` once it has succeeded.
RecordBlock* gather(History& h, const ViewSlot& slot, int32_t beforeFrom, int32_t beforeCount, RecordBlock* middle,
                    int32_t afterFrom, int32_t afterCount)
{
  const int32_t inMiddle = middle != nullptr ? middle->count : 0;
  const int64_t total = int64_t{beforeCount} + inMiddle + afterCount;
  if (total == 0)
    return nullptr;
  RecordBlock* block = RecordBlock::allocate(static_cast<int32_t>(total));
  if (block == nullptr)
    throw std::bad_alloc();
  try {
    SourceRecord* out = block->entries();
    copyEntries(h, slot, beforeFrom, beforeCount, out);
    if (inMiddle > 0)
      std::memcpy(static_cast<void*>(out + beforeCount), middle->entries(),
                  static_cast<size_t>(inMiddle) * sizeof(SourceRecord));
    copyEntries(h, slot, afterFrom, afterCount, out + beforeCount + inMiddle);
  } catch (...) {
    std::free(block);
    throw;
  }
  block->count = static_cast<int32_t>(total);
  std::free(middle);
  return block;
}

// Takes `count` records out of the index from index `first` on, closing up each block.
void removeEntries(ViewSlot& slot, int32_t first, int32_t count)
{
  if (count <= 0)
    return;
  forEachEntryRun(slot, first, count, [](RecordBlock* block, int32_t entry, int32_t here) {
    SourceRecord* entries = block->entries();
    const int32_t kept = block->count - entry - here;
    std::memmove(static_cast<void*>(entries + entry), entries + entry + here,
                 static_cast<size_t>(kept) * sizeof(SourceRecord));
    std::memset(static_cast<void*>(entries + entry + kept), 0, static_cast<size_t>(here) * sizeof(SourceRecord));
    block->count -= here;
  });
  noteRecordIndexChanged();
}

// Puts the records of `records` into the index before index `at` (at the end when `at` is the
// record count), taking the block; on a throw the block is still the caller's and the index as
// it was. A block with room takes them in place (a deletion left that room); otherwise the block
// itself joins the chain, so that putting back millions of records copies none of them.
void insertEntries(ViewSlot& slot, int32_t at, RecordBlock*& records)
{
  const int32_t n = records != nullptr ? records->count : 0;
  if (n == 0 || slot.firstBlock == nullptr) {
    std::free(records);
    records = nullptr;
    return;
  }
  RecordBlock* block = nullptr;
  int32_t entry = 0;
  if (const std::optional<RecordPosition> found = at < slot.recordCount ? LocateRecord(slot, at) : std::nullopt) {
    block = found->block;
    entry = found->entry;
  } else {
    block = slot.firstBlock;
    while (block->next != nullptr)
      block = block->next;
    entry = block->count;
  }
  if (block->hasGaps)
    CompactBlock(*block);
  SourceRecord* entries = block->entries();
  if (block->capacity - block->count >= n) {
    std::memmove(static_cast<void*>(entries + entry + n), entries + entry,
                 static_cast<size_t>(block->count - entry) * sizeof(SourceRecord));
    std::memcpy(static_cast<void*>(entries + entry), records->entries(), static_cast<size_t>(n) * sizeof(SourceRecord));
    block->count += n;
    std::free(records);
  } else if (entry == block->count) {
    records->next = block->next;
    block->next = records;
  } else if (entry == 0 && block != slot.firstBlock) {
    RecordBlock* previous = slot.firstBlock;
    while (previous->next != block)
      previous = previous->next;
    records->next = block;
    previous->next = records;
  } else {
    // The block is cut before `at`: the records after go on in a block of their own.
    const int32_t tail = block->count - entry;
    RecordBlock* rest = RecordBlock::allocate(tail);
    if (rest == nullptr)
      throw std::bad_alloc();
    std::memcpy(static_cast<void*>(rest->entries()), entries + entry, static_cast<size_t>(tail) * sizeof(SourceRecord));
    std::memset(static_cast<void*>(entries + entry), 0, static_cast<size_t>(tail) * sizeof(SourceRecord));
    rest->count = tail;
    block->count = entry;
    rest->next = block->next;
    records->next = rest;
    block->next = records;
  }
  records = nullptr;
  noteRecordIndexChanged();
}

// Undoes `change` (or does it again): the records it put in are taken out and kept in it, and
// those it took out are put back, reported as one change of records.
void swapChange(History& h, ViewSlot& slot, Change& change)
{
  const int32_t putBack = change.removedCount();
  const int32_t takeOut = change.inserted;
  reserveRecordClasses(slot, putBack - takeOut);
  RecordBlock* taken = gather(h, slot, change.first, takeOut, nullptr, 0, 0);
  removeEntries(slot, change.first, takeOut);
  try {
    insertEntries(slot, change.first, change.removed);
  } catch (...) {
    // The records taken out go back where they were; a block with room or the chain takes them.
    insertEntries(slot, change.first, taken);
    throw;
  }
  change.removed = taken;
  change.inserted = putBack;
  for (ViewSlot& other : ViewSlots)
    if (&other != &slot && other.inUse() && other.firstBlock == slot.firstBlock)
      other.recordCount += putBack - takeOut;
  slot.recordCount += putBack - takeOut;
  noteRecordIndexChanged();
  recordsChanged(slot, change.first, takeOut, putBack);
  for (ViewSlot& other : ViewSlots)
    if (sameDocument(slot, other))
      DiscardStructureList(other);
}

// Swaps the changes of `step`, last first when undoing; on a throw those already swapped are
// swapped back.
void swapStep(History& h, ViewSlot& slot, Step& step, bool undoing)
{
  const auto count = static_cast<int>(step.changes.size());
  const auto changeAt = [&](int i) -> Change& { return step.changes[static_cast<size_t>(undoing ? count - 1 - i : i)]; };
  replaying = true;
  int i = 0;
  try {
    for (; i < count; ++i)
      swapChange(h, slot, changeAt(i));
  } catch (...) {
    while (--i >= 0)
      swapChange(h, slot, changeAt(i));
    replaying = false;
    throw;
  }
  replaying = false;
}

std::optional<UndoSpan> spanOf(const Step& step, bool redo)
{
  if (step.changes.empty())
    return std::nullopt;
  UndoSpan span{INT32_MAX, -1};
  for (const Change& change : step.changes) {
    const int32_t present = redo ? change.removedCount() : change.inserted;
    span.first = std::min(span.first, change.first);
    span.last = std::max(span.last, change.first + present - 1);
  }
  return span;
}

} // namespace

void noteRecordsReplacing(const ViewSlot& slot, int32_t first, int32_t removed, int32_t inserted) noexcept
{
  if (replaying || slot.firstBlock == nullptr || first < 0)
    return;
  removed = std::clamp(removed, 0, std::max(slot.recordCount - first, 0));
  inserted = std::max(inserted, 0);
  History* history = nullptr;
  try {
    History& h = historyFor(slot);
    history = &h;
    dropRedo(h);
    const bool inScope = scope.depth > 0 && scope.slot != nullptr && sameDocument(*scope.slot, slot);
    if (!inScope)
      noteIfSaved(h, slot);
    if (h.steps.empty() || !h.steps.back().open) {
      Step step;
      step.before = inScope ? scope.before : placeOf(slot);
      step.slot = slotIndexOf(slot);
      step.typing = inScope && scope.kind == EditKind::Typing;
      step.open = inScope;
      h.steps.push_back(std::move(step));
    }
    h.done = h.steps.size();
    Step& step = h.steps.back();
    step.after = placeOf(slot);
    if (!step.changes.empty()) {
      // A change that takes out or borders on records the step's last change put in joins it:
      // a run of typing, or a deletion's replacement and removal, stays one change.
      Change& last = step.changes.back();
      const int32_t lastEnd = last.first + last.inserted;
      const int32_t end = first + removed;
      if (first <= lastEnd && end >= last.first) {
        const int32_t before = std::max(last.first - first, 0);
        const int32_t after = std::max(end - lastEnd, 0);
        if (before > 0 || after > 0)
          last.removed = gather(h, slot, first, before, last.removed, lastEnd, after);
        last.inserted += inserted - (removed - before - after);
        last.first = std::min(last.first, first);
        return;
      }
    }
    step.changes.reserve(step.changes.size() + 1);
    step.changes.push_back(Change{first, inserted, gather(h, slot, first, removed, nullptr, 0, 0)});
  } catch (...) {
    // Without the room to keep it the history is given up; the edit goes on.
    if (history != nullptr)
      dropAll(*history);
  }
}

UndoScope::UndoScope(ViewSlot& slot, EditKind kind) : m_slot(slot), m_outermost(scope.depth == 0)
{
  ++scope.depth;
  if (!m_outermost)
    return;
  scope.slot = &slot;
  scope.kind = kind;
  scope.before = placeOf(slot);
  History* h = historyOf(slot);
  if (h == nullptr)
    return;
  noteIfSaved(*h, slot);
  if (h->steps.empty() || !h->steps.back().open)
    return;
  const Step& last = h->steps.back();
  // Typing goes on with the step of the characters typed just before, where they left the cursor.
  const bool goesOn = kind == EditKind::Typing && last.typing && last.slot == slotIndexOf(slot) &&
                      h->done == h->steps.size() && last.after.markRecord == slot.markRecord &&
                      last.after.markColumn == slot.markColumn;
  if (!goesOn)
    closeOpenStep(*h);
}

UndoScope::~UndoScope()
{
  if (--scope.depth > 0 || !m_outermost)
    return;
  if (History* h = historyOf(m_slot); h != nullptr && !h->steps.empty() && h->steps.back().open) {
    Step& last = h->steps.back();
    last.after = placeOf(m_slot);
    if (scope.kind != EditKind::Typing)
      last.open = false;
  }
  scope = OpenScope{};
}

bool canUndo(const ViewSlot& slot)
{
  const History* h = historyOf(slot);
  return h != nullptr && h->done > 0;
}

bool canRedo(const ViewSlot& slot)
{
  const History* h = historyOf(slot);
  return h != nullptr && h->done < h->steps.size();
}

size_t undoStepsDone(const ViewSlot& slot)
{
  const History* h = historyOf(slot);
  return h != nullptr ? h->done : 0;
}

std::optional<UndoSpan> undoSpan(const ViewSlot& slot, bool redo)
{
  const History* h = historyOf(slot);
  if (h == nullptr)
    return std::nullopt;
  if (redo)
    return h->done < h->steps.size() ? spanOf(h->steps[h->done], true) : std::nullopt;
  return h->done > 0 ? spanOf(h->steps[h->done - 1], false) : std::nullopt;
}

std::optional<UndoPlace> undoChange(ViewSlot& slot)
{
  History* h = historyOf(slot);
  if (h == nullptr || h->done == 0)
    return std::nullopt;
  noteIfSaved(*h, slot);
  closeOpenStep(*h);
  Step& step = h->steps[h->done - 1];
  swapStep(*h, slot, step, true);
  --h->done;
  setDocumentModified(slot, static_cast<int64_t>(h->done) != h->savedAt);
  return step.before;
}

std::optional<UndoPlace> redoChange(ViewSlot& slot)
{
  History* h = historyOf(slot);
  if (h == nullptr || h->done >= h->steps.size())
    return std::nullopt;
  noteIfSaved(*h, slot);
  Step& step = h->steps[h->done];
  swapStep(*h, slot, step, false);
  ++h->done;
  setDocumentModified(slot, static_cast<int64_t>(h->done) != h->savedAt);
  return step.after;
}

void forgetUndoHistory(const ViewSlot& slot)
{
  if (slot.firstBlock == nullptr)
    return;
  std::erase_if(histories(), [&](const auto& h) { return h->document == slot.firstBlock; });
}

void releaseUndoHistories()
{
  histories().clear();
  scope = OpenScope{};
}
