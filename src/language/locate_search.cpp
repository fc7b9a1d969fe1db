#include "language/locate_search.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include "document/document_host.h"
#include "language/comment_delimiters.h"
#include "language/locate_find.h"
#include "language/locate_matcher.h"
#include "language/locate_string.h"
#include "language/locate_view_link.h"
#include "language/navigation_host.h"
#include "language/record_parts.h"
#include "language/text_operations.h"

namespace {

// A Normal search looks at an upper-case copy of the record, which holds this many characters.
constexpr int UpperCaseCopySize = 255;

// Records searched between two looks at whether an earlier part has found something.
constexpr int32_t RecordsBetweenLooks = 4096;

// Searching record by record instead, as tests compare.
bool searchByRuns = true;

} // namespace

void setLocateByRuns(bool byRuns)
{
  searchByRuns = byRuns;
}

bool hiddenFromLocate(const ViewSlot& slot, int32_t index)
{
  return slot.has(RecordsHidden) && slot.hiddenFrom <= index && index <= slot.hiddenTo;
}

bool suppressedFromLocate(const ViewSlot& slot, const char* text, int length, bool& openComment)
{
  int first = 0;
  int last = 0;
  commentSpan(text, length, slot.language, first, last, openComment);
  if (!slot.has(CommentsSuppressed))
    return false;
  const int firstShown = length > 0 ? firstNonBlank(text, length) : 0;
  return first == 1 || first == firstShown;
}

std::optional<LocateMatch> findLocateString(const ViewSlot& slot)
{
  const int n = std::min<int>(LocateString.length, LocateStringSize);
  if (n <= 0 || slot.recordCount <= 0 || slot.topRecord < 1)
    return std::nullopt;
  const LocateMode mode = locateMode();
  const LocateMatcher matcher(LocateString.text, n, mode == LocateMode::Normal);

  const int32_t topIndex = slot.topRecord - 1;
  const int32_t searchedUpTo = searchStartsAfter(slot);
  // Suppressed comment records are those painting folds into its marker: their comment state is
  // carried from the file's first record, not from wherever the search starts.
  std::function<bool(int32_t)> commentRecord;
  if (slot.has(CommentsSuppressed) && locateViewLink().commentRecords)
    commentRecord = locateViewLink().commentRecords(slot);
  // Without the view's classes the comment state is carried from the top record, one record
  // after the other: such a search stays on one thread.
  const bool carried = slot.has(CommentsSuppressed) && !commentRecord;
  std::vector<RecordPart> parts = recordParts(slot, topIndex, slot.recordCount);
  if (carried && parts.size() > 1)
    parts.assign(1, RecordPart{topIndex, slot.recordCount, parts.front().at});
  // The view's classes are worked out before the threads read them (an open has most often
  // done so already): from then on asking them changes nothing.
  if (commentRecord && parts.size() > 1)
    commentRecord(slot.recordCount - 1);

  const bool byRuns = searchByRuns && mode != LocateMode::ColumnOne && !carried;
  const int32_t hiddenFrom = slot.has(RecordsHidden) ? slot.hiddenFrom : 1;
  const int32_t hiddenTo = slot.has(RecordsHidden) ? slot.hiddenTo : 0;
  const auto passedOver = [&](int32_t index) {
    return (hiddenFrom <= index && index <= hiddenTo) || (commentRecord && commentRecord(index));
  };

  // One record, searched on its own.
  const auto searchRecord = [&](const SourceRecord& record, int32_t index, bool& openComment) -> int {
    if (hiddenFromLocate(slot, index))
      return 0;
    const char* text = record.text();
    const int length = text != nullptr ? record.length() : 0;
    if (commentRecord ? commentRecord(index) : carried && suppressedFromLocate(slot, text, length, openComment))
      return 0;
    if (length < n)
      return 0;
    // The start is held to one past the record's end, so a one-character find in the last
    // column is not found there again.
    const int start = index == topIndex ? std::clamp(searchedUpTo + 1, 1, length + 1) : 1;
    switch (mode) {
    case LocateMode::CaseSensitive:
      return findText(LocateString.text, n, text, length, start);
    case LocateMode::ColumnOne:
      return start == 1 && std::memcmp(text, LocateString.text, static_cast<size_t>(n)) == 0 ? 1 : 0;
    case LocateMode::Normal:
      return matcher.find(text, std::min(length, UpperCaseCopySize), start);
    }
    return 0;
  };

  // The records [0, count) of one block, the first of them record `first`. Records whose bytes
  // lie one after the other in memory, a line end apart, as a loaded file's do, are searched as
  // one run of bytes; a find there counts only when it lies within one record, as far as a
  // search of that record alone would look.
  const auto searchRecords = [&](const SourceRecord* records, int32_t count, int32_t first,
                                 bool& openComment) -> std::optional<int64_t> {
    for (int32_t i = 0; i < count;) {
      const int32_t index = first + i;
      if (!byRuns || index == topIndex || records[i].text() == nullptr || passedOver(index)) {
        if (const int column = searchRecord(records[i], index, openComment); column > 0)
          return (int64_t{index} << 16) | column;
        ++i;
        continue;
      }
      int32_t j = i + 1;
      while (j < count && recordsFollowOn(records[j - 1], records[j]) && !passedOver(first + j))
        ++j;
      const SourceRecord* const runFirst = records + i;
      const SourceRecord* const runEnd = records + j;
      const SourceRecord* holder = nullptr;
      const auto withinOneRecord = [&](const char* found) {
        holder = recordHolding(runFirst, runEnd, found);
        const int searched = mode == LocateMode::Normal ? std::min<int>(holder->length(), UpperCaseCopySize) : holder->length();
        return found + n <= holder->text() + searched;
      };
      if (const char* found = matcher.findInRun(runFirst->text(), runEnd[-1].text() + runEnd[-1].length(), withinOneRecord))
        return (int64_t{first + static_cast<int32_t>(holder - records)} << 16) | (found - holder->text() + 1);
      i = j;
    }
    return std::nullopt;
  };

  const auto searchPart = [&](const RecordPart& part, const std::function<bool()>& abandoned) -> std::optional<int64_t> {
    const RecordBlock* block = part.at.block;
    int32_t entry = part.at.entry;
    bool openComment = false;
    for (int32_t index = part.begin; block != nullptr && index < part.end;) {
      if (abandoned())
        return std::nullopt;
      const int32_t count = std::min({block->count - entry, part.end - index, RecordsBetweenLooks});
      if (const std::optional<int64_t> hit = searchRecords(block->entries() + entry, count, index, openComment))
        return hit;
      index += count;
      entry += count;
      // The walk steps through the blocks rather than looking every record up from the first.
      if (entry >= block->count) {
        block = block->next != nullptr && block->next->count > 0 ? block->next : nullptr;
        entry = 0;
      }
    }
    return std::nullopt;
  };
  const std::optional<int64_t> hit = firstHitInParts(parts, searchPart);
  if (!hit)
    return std::nullopt;
  return LocateMatch{static_cast<int32_t>(*hit >> 16) + 1, static_cast<int32_t>(*hit & 0xffff)};
}

bool locateInSlot(ViewSlot& slot)
{
  const std::optional<LocateMatch> match = findLocateString(slot);
  if (!match)
    return false;
  slot.topRecord = match->recordNumber;
  slot.markRecord = match->recordNumber;
  slot.markColumn = cursorColumnOfByte(slot, match->recordNumber, match->column);
  const SourceRecord& record = LocateRecord(slot, match->recordNumber - 1)->record();
  const int n = std::min<int>(LocateString.length, LocateStringSize);
  const std::string found(record.text() + match->column - 1, static_cast<size_t>(n));
  rememberFind(slot, LocateFind{match->recordNumber, match->column, found, true, slot.markColumn});
  return true;
}

bool locateAndReport(ViewSlot& slot)
{
  if (LocateString.length <= 0)
    return false;
  if (locateInSlot(slot))
    return true;
  if (DocumentHost* host = navigationHost())
    host->infoBox("Can not find string.", "Tavix locate error !");
  return false;
}
