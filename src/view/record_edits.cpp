#include "view/record_edits.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

#include "document/record_classes.h"
#include "document/replace_record.h"
#include "document/undo_history.h"
#include "settings/text_encoding.h"
#include "settings/user_settings.h"
#include "view/cursor_columns.h"
#include "view/backout_store.h"
#include "view/record_stepper.h"
#include "view/view_host.h"

namespace {

std::string_view storedText(const SourceRecord& record)
{
  return {record.text(), static_cast<size_t>(std::max(record.length(), 0))};
}

// Takes `count` records out of the index from record index `first` on: their entries are nulled
// and each block that lost one is closed up. A view keeps one record, empty, when none is left.
// Returns the number taken out. Allocates nothing: it runs once the records before have changed,
// when running out of memory would leave the deletion half done.
int32_t removeRecords(ViewSlot& slot, int64_t first, int32_t count)
{
  if (count <= 0)
    return 0;
  std::optional<RecordPosition> at = LocateRecord(slot, first);
  if (!at)
    return 0;
  noteRecordsReplacing(slot, static_cast<int32_t>(first), count, 0);
  const int32_t left = forEachEntryRun(slot, first, count, [](RecordBlock* block, int32_t entry, int32_t here) {
    for (int32_t i = 0; i < here; ++i)
      block->entries()[entry + i].setText(nullptr);
    // Only the blocks that lost entries hold null texts, so only they need closing up.
    int32_t kept = 0;
    for (int32_t i = 0; i < block->count; ++i)
      kept += block->entries()[i].text() != nullptr ? 1 : 0;
    block->count = kept;
    CompactBlock(*block);
  });
  const int32_t removed = count - left;
  // Views that share the document share its count.
  for (ViewSlot& other : ViewSlots)
    if (&other != &slot && other.inUse() && other.firstBlock == slot.firstBlock)
      other.recordCount -= removed;
  slot.recordCount -= removed;
  noteRecordIndexChanged();
  recordsChanged(slot, static_cast<int32_t>(first), removed, 0);
  if (slot.recordCount < 1 && slot.firstBlock != nullptr) {
    // The entry points at the file buffer as a record of a view must, but shows nothing: the
    // user deleted every character, and none of them comes back.
    static const char nothing = ' ';
    noteRecordsReplacing(slot, 0, 0, 1);
    slot.recordCount = 1;
    slot.firstBlock->count = 1;
    SourceRecord& only = slot.firstBlock->entries()[0];
    only = SourceRecord(slot.buffer != nullptr ? slot.buffer : &nothing, 0, 0, EndUsual);
    for (ViewSlot& other : ViewSlots)
      if (other.inUse() && other.firstBlock == slot.firstBlock)
        other.recordCount = 1;
    slot.recordCount = 1;
    noteRecordIndexChanged();
    recordsChanged(slot, 0, 0, 1);
  }
  return removed;
}

// How record index `index` ends in the file.
uint8_t lineEndOf(const ViewSlot& slot, int64_t index)
{
  const std::optional<RecordPosition> at = LocateRecord(slot, index);
  return at ? at->record().lineEnd() : uint8_t{EndUsual};
}

// The line end a record cut from a long line takes when the `count` records from index `first`
// on, its continuation first, are taken out: the end of the line it was cut from, the first of
// theirs that is not a cut; or the file's usual end when the line goes on past them, since what
// follows is no longer its continuation and saving must not join it on.
uint8_t endOfLineIn(const ViewSlot& slot, int64_t first, int32_t count)
{
  RecordStepper records(slot);
  for (int32_t i = 0; i < count; ++i) {
    const std::optional<RecordPosition> at = records.at(static_cast<int32_t>(first + i));
    if (!at)
      break;
    if (at->record().lineEnd() != EndCut)
      return at->record().lineEnd();
  }
  return EndUsual;
}

// The text of `record` as the editing keys see it: its own bytes, or with the Tab option on and
// tabs in it, those expanded in full into `expanded`, tab stops counted in the characters the
// view's encoding shows, as painting counts them.
std::string_view shownText(const SourceRecord& record, bool expandTabs, std::string& expanded,
                           TextEncoding encoding = TextEncoding::Cp437)
{
  const std::string_view stored = storedText(record);
  if (!expandTabs || stored.find('\t') == std::string_view::npos)
    return stored;
  expanded.clear();
  expanded.reserve(stored.size() + 64);
  const bool plain = encoding != TextEncoding::Utf8 || isAscii(stored.data(), stored.size());
  size_t column = 0;
  for (size_t i = 0; i < stored.size();) {
    const char c = stored[i];
    if (c == '\t') {
      const size_t stop = (column / 8 + 1) * 8;
      expanded.append(stop - column, ' ');
      column = stop;
      ++i;
      continue;
    }
    const DecodedCharacter character =
        plain ? DecodedCharacter{} : decodeCharacter(encoding, stored.data(), static_cast<int>(stored.size()), static_cast<int>(i));
    expanded.append(stored.substr(i, character.length));
    i += character.length;
    column += character.columns;
  }
  return expanded;
}

// The shown texts of the records from index `first` on, asked for one after the other: the walk
// steps along the index instead of locating each record, and copies only records whose tabs are
// expanded. A text stays valid until the next is asked for.
class ShownTexts {
public:
  ShownTexts(const ViewSlot& slot, int64_t first, bool expandTabs) : m_slot(slot), m_first(first), m_tabs(expandTabs) {}

  std::optional<std::string_view> operator()(int32_t i)
  {
    if (m_at && i == m_last + 1) {
      ++m_at->entry;
      while (m_at->block != nullptr && m_at->entry >= m_at->block->count) {
        m_at->block = m_at->block->next;
        m_at->entry = 0;
      }
      if (m_at->block == nullptr || m_first + i >= m_slot.recordCount)
        m_at.reset();
    } else {
      m_at = LocateRecord(m_slot, m_first + i);
    }
    m_last = i;
    if (!m_at)
      return std::nullopt;
    return shownText(m_at->record(), m_tabs, m_expanded, m_slot.textEncoding());
  }

  // Whether record `i`, the last one fetched, was cut at the record length and goes on in the next.
  bool continues(int32_t i) const { return m_at && i == m_last && m_at->record().lineEnd() == EndCut; }

private:
  const ViewSlot& m_slot;
  int64_t m_first;
  bool m_tabs;
  std::optional<RecordPosition> m_at;
  int32_t m_last = -2;
  std::string m_expanded;
};

} // namespace

void recordsEdited(ViewSlot& slot)
{
  DiscardStructureList(slot);
  setDocumentModified(slot, true);
}

std::optional<std::string> editedText(const ViewSlot& slot, int64_t recordIndex, bool expandTabs)
{
  const std::optional<RecordPosition> at = LocateRecord(slot, recordIndex);
  if (!at)
    return std::nullopt;
  std::string expanded;
  return std::string(shownText(at->record(), expandTabs, expanded, slot.textEncoding()));
}

int replaceWithLines(ViewSlot& slot, int64_t recordIndex, const std::vector<std::string_view>& lines)
{
  const std::optional<RecordPosition> at = LocateRecord(slot, recordIndex);
  if (!at || lines.empty())
    return 0;
  // The lines go over as they are, CR LF between them, with no joined copy.
  static const std::string_view lineEnd("\r\n");
  std::vector<std::string_view> parts;
  parts.reserve(2 * lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0)
      parts.push_back(lineEnd);
    parts.push_back(lines[i]);
  }
  // Replacement carries a line longer than a record on into the records after it, marked so
  // that saving joins them back into one line.
  const int32_t before = slot.recordCount;
  if (!ReplaceRecordParts(static_cast<int>(lines.size()), *at, parts.data(), static_cast<int>(parts.size()),
                          LineBreaks::Any, slot))
    return 0;
  return 1 + (slot.recordCount - before);
}

namespace {

int deleteKeptArea(ViewSlot& slot, int32_t b, int32_t c, int d, int e, int* added);

} // namespace

int deleteArea(ViewSlot& slot, int32_t b, int32_t c, int d, int e, int* added)
{
  if (added != nullptr)
    *added = 0;
  const bool tabs = UserSettings.tab != 0;
  // An area that starts or ends on a character of several bytes takes all of them.
  d = characterStartColumn(slot, b, d);
  e = characterEndColumn(slot, c, e);
  // 1. The texts of the records the area touches go to the backout store; an area that ends at
  // column 0 does not touch its last record.
  // The texts are read where they lie as the store takes them: an area of millions of records
  // is not copied twice over.
  const int32_t lastCopied = e >= 1 ? c : c - 1;
  const int32_t copied = std::max(lastCopied - b + 1, 0);
  if (b < 1 || int64_t{b} - 1 + copied > slot.recordCount)
    return 0;
  // A Delete past the end of the last record has nothing to join: it changes nothing, and the
  // store keeps the texts of the last deletion that did, for Ctrl+b.
  if (b == c && b >= slot.recordCount && (e <= std::max(d, 1))) {
    const std::optional<std::string> text = editedText(slot, int64_t{b} - 1, tabs);
    if (text && static_cast<int>(text->size()) < std::max(d, 1))
      return 0;
  }
  ShownTexts shown(slot, int64_t{b} - 1, tabs);
  // Every record is there, so a store that cannot take them lacks the memory: the deletion
  // stops before it starts.
  if (!BackoutStore.fill(b - 1, copied, std::ref(shown), [&shown](int32_t i) { return shown.continues(i); }))
    throw std::bad_alloc();
  // The store now holds a deletion that a failure from here on must not leave behind for a
  // backout to paste in a second time.
  try {
    const int taken = deleteKeptArea(slot, b, c, d, e, added);
    if (taken < 0) {
      BackoutStore.firstIndex = -1;
      return 0;
    }
    return taken;
  } catch (...) {
    BackoutStore.firstIndex = -1;
    throw;
  }
}

namespace {

// deleteArea once the texts it takes are in the backout store; -1 when it changed nothing.
int deleteKeptArea(ViewSlot& slot, int32_t b, int32_t c, int d, int e, int* added)
{
  const bool tabs = UserSettings.tab != 0;
  const int s = std::max(d, 1);
  int32_t removed = 0;
  int64_t removeFrom = 0;
  int placed = 1;  // records standing where record b stood, after its replacement
  // A record whose text was joined onto record b's goes with its line end: the last record
  // placed ends where it ended.
  std::optional<uint8_t> joinedEnd;
  if (b == c) {
    const int k = e > s ? e - s + 1 : 1;
    const std::optional<std::string> text = editedText(slot, int64_t{b} - 1, tabs);
    if (!text)
      return -1;
    const int length = static_cast<int>(text->size());
    if (length < s && k == 1) {
      // A single character beyond the record's end: the next record is joined to it.
      const std::optional<std::string> next = editedText(slot, b, tabs);
      if (!next)
        return -1;
      joinedEnd = lineEndOf(slot, b);
      const std::string joined = *text + *next;
      placed = replaceWithLines(slot, int64_t{b} - 1, {joined});
      if (placed == 0) {
        throwIfReplaceRanOutOfMemory();
        return -1;
      }
      removeFrom = int64_t{b} - 1 + placed;
      removed = 1;
    } else if (length > 0) {
      std::string shortened = *text;
      if (s - 1 < length)
        shortened.erase(static_cast<size_t>(s - 1), static_cast<size_t>(k));
      placed = replaceWithLines(slot, int64_t{b} - 1, {shortened});
      if (placed == 0) {
        throwIfReplaceRanOutOfMemory();
        return -1;
      }
    } else {
      placed = 0;
      removeFrom = int64_t{b} - 1;
      removed = 1;
    }
  } else {
    std::string tail;
    if (e >= 1) {
      const std::optional<std::string> last = editedText(slot, int64_t{c} - 1, tabs);
      if (!last)
        return -1;
      if (static_cast<int>(last->size()) > e)
        tail = last->substr(static_cast<size_t>(e));
    }
    const int32_t between = c - b - 1;
    if (d < 1 && e < 1) {
      placed = 0;
      removeFrom = int64_t{b} - 1;
      removed = 1 + between;
    } else {
      std::string first;
      if (d >= 1) {
        const std::optional<std::string> text = editedText(slot, int64_t{b} - 1, tabs);
        if (!text)
          return -1;
        first = text->substr(0, std::min(text->size(), static_cast<size_t>(d - 1)));
      }
      first += tail;
      if (e >= 1)
        joinedEnd = lineEndOf(slot, int64_t{c} - 1);
      placed = replaceWithLines(slot, int64_t{b} - 1, {first});
      if (placed == 0) {
        throwIfReplaceRanOutOfMemory();
        return -1;
      }
      removeFrom = int64_t{b} - 1 + placed;
      removed = between + (e >= 1 ? 1 : 0);
    }
  }
  // The record before the ones taken out ends as the one joined onto it did; a piece of a long
  // line whose continuation goes with them ends as its line did, so that saving does not join
  // the record that now follows onto it.
  std::optional<uint8_t> endBefore = joinedEnd;
  if (!endBefore && removed > 0 && removeFrom > 0 && lineEndOf(slot, removeFrom - 1) == EndCut)
    endBefore = endOfLineIn(slot, removeFrom, removed);
  const int32_t taken = removeRecords(slot, removeFrom, removed);
  if (endBefore && removeFrom > 0)
    if (const std::optional<RecordPosition> at = LocateRecord(slot, removeFrom - 1)) {
      noteRecordsReplacing(slot, static_cast<int32_t>(removeFrom - 1), 1, 1);
      at->record().setLineEnd(*endBefore);
    }
  if (added != nullptr)
    *added = std::max(placed - 1, 0);
  recordsEdited(slot);
  slot.set(AreaMarked, false);
  if (slot.recordCount < slot.topRecord)
    slot.topRecord = slot.recordCount;
  return taken;
}

// pasteText, the text lying in the shared text `shared` when it is given.
bool pasteInto(ViewSlot& slot, const char* text, int64_t length, int32_t recordNumber, int column, ViewHost& host,
               EditPoolBlock* shared)
{
  if (text == nullptr)
    return false;
  // Nothing to paste changes nothing: the document stays as it was, unmodified if it was.
  if (length == 0)
    return false;
  const std::optional<RecordPosition> at = LocateRecord(slot, int64_t{recordNumber} - 1);
  if (!at)
    return false;
  if (column >= 254)
    return false;
  column = std::max(column, 1);
  const std::string_view stored = storedText(at->record());
  std::string source(stored);
  if (static_cast<int>(source.size()) < column)
    source.resize(static_cast<size_t>(column), ' ');
  else
    source += "\r\n";
  // The work text is the source's first column - 1 characters, the text, then the rest of the
  // source. It is handed over in those three parts: the text may be the whole backout store.
  // Only CR ends a line and the byte after it is its LF; what follows the last CR is a line of
  // its own when there is more than that LF.
  const std::string_view work(source);
  const std::string_view parts[] = {work.substr(0, static_cast<size_t>(column - 1)),
                                    std::string_view(text, static_cast<size_t>(length)),
                                    work.substr(static_cast<size_t>(column - 1))};
  if (!ReplaceRecordParts(1, *at, parts, 3, LineBreaks::Pasted, slot, 1, shared)) {
    throwIfReplaceRanOutOfMemory();
    host.showMessage("Too many records.", "");
    return false;
  }
  recordsEdited(slot);
  return true;
}

} // namespace

bool pasteText(ViewSlot& slot, const char* text, int64_t length, int32_t recordNumber, int column, ViewHost& host)
{
  return pasteInto(slot, text, length, recordNumber, column, host, nullptr);
}

bool pasteBackoutStore(ViewSlot& slot, ViewHost& host)
{
  if (BackoutStore.firstIndex < 0)
    return false;
  // The store's text goes in from its buffer: the records of a large backout point into it
  // there, and the store gets a new buffer for the next deletion; a few get pool lines as any
  // paste does. No deletion can come in between, and the store keeps the text for the next
  // Ctrl+b.
  const std::string_view text = BackoutStore.stored();
  return pasteInto(slot, text.data() != nullptr ? text.data() : "", static_cast<int64_t>(text.size()),
                   BackoutStore.firstIndex + 1, 0, host, BackoutStore.sharedBlock());
}

std::optional<std::string> areaText(const ViewSlot& slot, int32_t s, int32_t e, int sc, int ec, bool expandTabs)
{
  if (e < s || (s == e && sc >= ec))
    return std::nullopt;
  // An area that starts or ends on a character of several bytes takes all of them.
  sc = characterStartColumn(slot, s + 1, sc + 1) - 1;
  ec = characterEndColumn(slot, e + 1, ec + 1) - 1;
  std::string out;
  // The records are read where they lie, stepping along the index.
  ShownTexts shown(slot, s, expandTabs);
  for (int32_t i = s; i <= e; ++i) {
    const std::optional<std::string_view> text = shown(i - s);
    if (!text)
      return std::nullopt;
    const size_t length = text->size();
    const size_t start = i == s ? std::min(static_cast<size_t>(std::max(sc, 0)), length) : 0;
    if (i < e) {
      out.append(text->substr(start));
      // A line cut at the record length goes on in the next record: it is copied as one line.
      if (!shown.continues(i - s))
        out += "\r\n";
    } else {
      const size_t end = std::min(static_cast<size_t>(std::max(ec + 1, 0)), length);
      if (end > start)
        out.append(text->substr(start, end - start));
      if (static_cast<size_t>(std::max(ec + 1, 0)) >= length)
        out += "\r\n";
    }
  }
  return out;
}

void copyArea(const ViewSlot& slot, int32_t s, int32_t e, int sc, int ec, ViewHost& host)
{
  if (const std::optional<std::string> text = areaText(slot, s, e, sc, ec, UserSettings.tab != 0))
    host.setClipboardText(*text);
}
