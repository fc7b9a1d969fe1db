#include "language/locate_search.h"

#include <algorithm>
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

} // namespace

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

  const auto searchPart = [&](const RecordPart& part, const std::function<bool()>& abandoned) -> std::optional<int64_t> {
    std::optional<RecordPosition> position = part.at;
    bool openComment = false;
    for (int32_t index = part.begin; position && index < part.end; ++index) {
      if ((index & 4095) == 0 && abandoned())
        return std::nullopt;
      const SourceRecord& record = position->record();
      // The walk steps through the blocks rather than looking every record up from the first.
      if (position->entry + 1 < position->block->count)
        ++position->entry;
      else if (position->block->next != nullptr && position->block->next->count > 0)
        position = RecordPosition{position->block->next, 0};
      else
        position.reset();

      if (hiddenFromLocate(slot, index))
        continue;
      const char* text = record.text;
      const int length = text != nullptr ? record.length : 0;
      if (commentRecord ? commentRecord(index)
                        : carried && suppressedFromLocate(slot, text, length, openComment))
        continue;
      if (length < n)
        continue;
      // The start is held to one past the record's end, so a one-character find in the last
      // column is not found there again.
      const int start = index == topIndex ? std::clamp(searchedUpTo + 1, 1, length + 1) : 1;
      int column = 0;
      switch (mode) {
      case LocateMode::CaseSensitive:
        column = findText(LocateString.text, n, text, length, start);
        break;
      case LocateMode::ColumnOne:
        if (start == 1 && std::memcmp(text, LocateString.text, static_cast<size_t>(n)) == 0)
          column = 1;
        break;
      case LocateMode::Normal:
        column = matcher.find(text, std::min(length, UpperCaseCopySize), start);
        break;
      }
      if (column > 0)
        return (int64_t{index} << 16) | column;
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
  slot.markColumn = match->column;
  const SourceRecord& record = LocateRecord(slot, match->recordNumber - 1)->record();
  const int n = std::min<int>(LocateString.length, LocateStringSize);
  const std::string found(record.text + match->column - 1, static_cast<size_t>(n));
  rememberFind(slot, LocateFind{match->recordNumber, match->column, found, true, match->column});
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
