#pragma once
// Walks over a large view's records on the cores the program may use: the records are cut into
// parts in record order, each walked on a thread of its own, and the parts' outcomes are taken
// in record order, so that the answer is the one a walk from the first record gives.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "document/view_slot.h"

struct RecordPart {
  int32_t begin = 0;  // record indexes [begin, end)
  int32_t end = 0;
  RecordPosition at;  // the record `begin`
};

// The parts of the records [from, to) of the slot, in record order: one alone when the range is
// too small for threads to pay, or the program may use one core.
std::vector<RecordPart> recordParts(const ViewSlot& slot, int32_t from, int32_t to);

// How the records are cut: parts of at least `recordsPerPart` records on at most `threads`
// threads; 0 for either keeps what this machine is given. Tests cut a small view into parts.
void setRecordPartSizing(int32_t recordsPerPart, int threads);

// Searches one part; nothing when it finds nothing or when `abandoned()` says an earlier part
// has found something (asked every few thousand records).
using PartSearch = std::function<std::optional<int64_t>(const RecordPart& part, const std::function<bool()>& abandoned)>;

// The hit of the first part in record order that has one.
std::optional<int64_t> firstHitInParts(const std::vector<RecordPart>& parts, const PartSearch& search);

// Runs `visit(k)` for every part k on several threads. The calling thread meanwhile asks
// `keepGoing(partsDone)` every few milliseconds; once it says false, parts not yet begun are
// left out and visit's `stopped()` says true. Returns false when it was stopped.
bool visitParts(size_t partCount, const std::function<void(size_t k, const std::function<bool()>& stopped)>& visit,
                const std::function<bool(size_t partsDone)>& keepGoing);

// Whether record `next` starts where `previous` ends or a line end after it, as a loaded file's
// records lie: such records may be searched as one run of bytes.
inline bool recordsFollowOn(const SourceRecord& previous, const SourceRecord& next)
{
  const uintptr_t previousEnd = reinterpret_cast<uintptr_t>(previous.text()) + static_cast<uintptr_t>(previous.length());
  return next.text() != nullptr && reinterpret_cast<uintptr_t>(next.text()) - previousEnd <= 2;
}

// The record of the run [first, end) whose bytes hold `at`, which lies in the run's bytes: the
// last one starting at or before it (a find there may still reach past its end).
const SourceRecord* recordHolding(const SourceRecord* first, const SourceRecord* end, const char* at);
