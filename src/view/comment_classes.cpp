#include "view/comment_classes.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

#include "document/record_classifier.h"
#include "language/comment_delimiters.h"
#include "settings/user_settings.h"
#include "view/display_line.h"
#include "view/record_stepper.h"

namespace {

// The filler's bits of an entry.
constexpr uint8_t CommentRecordBit = 0x01;
constexpr uint8_t OpenBeforeBit = 0x02;
constexpr uint8_t OpenAfterBit = 0x04;

// What decides the classes: the language, tab expansion and the comment delimiters, which a
// language profile may change at any time.
std::array<uint8_t, 32> ruleOf(int32_t language, bool expandTabs)
{
  std::array<uint8_t, 32> rule{};
  std::memcpy(rule.data(), &language, sizeof language);
  rule[4] = expandTabs ? 1 : 0;
  rule[5] = 1;  // an empty store's all-zero rule never matches
  static_assert(6 + CommentDelimitersSize <= 32);
  std::memcpy(rule.data() + 6, CommentDelimiters, CommentDelimitersSize);
  return rule;
}

constexpr uint64_t EveryByte(uint8_t bits)
{
  return 0x0101010101010101ull * bits;
}

uint64_t load8(const uint8_t* p)
{
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

// The entry of a record (nothing: one beyond the record chain, drawn as nothing) entered with
// the comment state `open`, which becomes the state it hands on.
uint8_t classOf(const SourceRecord* record, int32_t language, bool expandTabs, bool& open)
{
  uint8_t bits = ClassValid | (open ? OpenBeforeBit : 0);
  if (record != nullptr) {
    char area[TabAreaSize];
    const RecordText full = paintedText(*record, area, expandTabs);
    int first = 0;
    int last = 0;
    commentSpan(full.text, full.length, language, first, last, open);
    if (::isCommentRecord(full, first))
      bits |= CommentRecordBit;
  }
  if (open)
    bits |= OpenAfterBit;
  return bits;
}

// Works the classes out as a file loads, for a view in the language with the Tab option and the
// comment delimiters of that moment; a view that paints under another rule works them out anew.
class CommentClassifier : public RecordClassifier {
public:
  CommentClassifier(int32_t language, bool expandTabs)
      : m_language(language), m_expandTabs(expandTabs), m_rule(ruleOf(language, expandTabs))
  {
  }
  std::array<uint8_t, 32> meaning() const override { return m_rule; }
  uint8_t classify(const SourceRecord& record, bool& state) const override
  {
    return classOf(&record, m_language, m_expandTabs, state);
  }

private:
  int32_t m_language;
  bool m_expandTabs;
  std::array<uint8_t, 32> m_rule;
};

// Every view opened on a file gets its classes from the load.
[[maybe_unused]] const bool classifierRegistered = [] {
  setRecordClassifierMaker([](int language) -> std::unique_ptr<RecordClassifier> {
    return std::make_unique<CommentClassifier>(language, UserSettings.tab != 0);
  });
  return true;
}();

} // namespace

CommentClasses::CommentClasses(const ViewSlot& slot, bool expandTabs)
    : m_slot(slot), m_expandTabs(expandTabs), m_store(recordClassesOf(slot))
{
  const std::array<uint8_t, 32> rule = ruleOf(slot.language, expandTabs);
  if (m_store.meaning != rule)
    m_store.reset(rule, slot.firstBlock, slot.recordCount);
}

bool CommentClasses::isCommentRecord(int32_t index)
{
  extendTo(index + 1);
  return (m_store.entries[static_cast<size_t>(index)] & CommentRecordBit) != 0;
}

bool CommentClasses::openBefore(int32_t index)
{
  extendTo(index + 1);
  return (m_store.entries[static_cast<size_t>(index)] & OpenBeforeBit) != 0;
}

bool CommentClasses::openAfter(int32_t index)
{
  extendTo(index + 1);
  return (m_store.entries[static_cast<size_t>(index)] & OpenAfterBit) != 0;
}

int32_t CommentClasses::nextBreak(int32_t from, int32_t limit) const
{
  const int32_t count = std::min(limit, m_store.recordCount);
  const uint8_t* entries = m_store.entries.data();
  int32_t i = from;
  // Eight entries at a time while all of them are valid and none is a seam.
  for (; count - i >= 8; i += 8) {
    const uint64_t word = load8(entries + i);
    if ((word & EveryByte(ClassValid)) != EveryByte(ClassValid) || (word & EveryByte(ClassSeam)) != 0)
      break;
  }
  for (; i < count; ++i)
    if ((entries[i] & (ClassValid | ClassSeam)) != ClassValid)
      return i;
  return count;
}

void CommentClasses::extendTo(int32_t end)
{
  RecordClasses& c = m_store;
  end = std::min(end, c.recordCount);
  int32_t j = c.validUpTo;
  if (j >= end)
    return;
  uint8_t* entries = c.entries.data();
  bool open = j > 0 && (entries[j - 1] & OpenAfterBit) != 0;
  RecordStepper records(m_slot);
  while (j < end) {
    uint8_t& entry = entries[j];
    // Entries kept from before an edit still hold when the comment state reaching them is the
    // one they were worked out with: then so do all that follow up to the next change. They are
    // checked only as far as asked: after an edit a paint looks at its window, not at the rest
    // of a file of millions of records.
    if ((entry & ClassValid) != 0 && ((entry & OpenBeforeBit) != 0) == open) {
      entry &= static_cast<uint8_t>(~ClassSeam);
      j = nextBreak(j + 1, end);
      open = (entries[j - 1] & OpenAfterBit) != 0;
      continue;
    }
    const std::optional<RecordPosition> position = records.at(j);
    entry = classOf(position ? &position->record() : nullptr, m_slot.language, m_expandTabs, open);
    ++j;
  }
  c.validUpTo = j;
}

int32_t CommentClasses::endOfCommentRun(int32_t from, int32_t limit)
{
  RecordClasses& c = m_store;
  limit = std::min(limit, c.recordCount);
  int32_t j = from;
  while (j < limit) {
    const int32_t chunk = j >> ClassChunkShift;
    const int32_t chunkStart = chunk << ClassChunkShift;
    const int32_t chunkEnd = std::min(chunkStart + ClassChunkSize, c.recordCount);
    uint8_t& summary = c.chunks[static_cast<size_t>(chunk)];
    if (j == chunkStart && chunkEnd <= limit && summary == ChunkAllSet) {
      j = chunkEnd;
      continue;
    }
    const int32_t stop = std::min(chunkEnd, limit);
    extendTo(stop);
    const uint8_t* entries = c.entries.data();
    int32_t i = j;
    for (; i + 8 <= stop; i += 8)
      if ((load8(entries + i) & EveryByte(CommentRecordBit)) != EveryByte(CommentRecordBit))
        break;
    for (; i < stop; ++i)
      if ((entries[i] & CommentRecordBit) == 0)
        break;
    if (j == chunkStart && stop == chunkEnd)
      summary = i < stop ? ChunkMixed : ChunkAllSet;
    if (i < stop)
      return i;
    j = stop;
  }
  return limit;
}

int32_t CommentClasses::startOfCommentRun(int32_t last, int32_t floor)
{
  RecordClasses& c = m_store;
  floor = std::max(floor, 0);
  if (last < floor || last >= c.recordCount)
    return last + 1;
  extendTo(last + 1);
  const uint8_t* entries = c.entries.data();
  // The run found so far is [j, last]; it grows downwards a chunk or eight entries at a time.
  int32_t j = last + 1;
  while (j > floor) {
    const int32_t chunk = (j - 1) >> ClassChunkShift;
    const int32_t chunkStart = chunk << ClassChunkShift;
    const int32_t chunkEnd = std::min(chunkStart + ClassChunkSize, c.recordCount);
    if (j == chunkEnd && chunkStart >= floor && c.chunks[static_cast<size_t>(chunk)] == ChunkAllSet) {
      j = chunkStart;
      continue;
    }
    const int32_t stop = std::max(chunkStart, floor);
    int32_t i = j;
    for (; i - 8 >= stop; i -= 8)
      if ((load8(entries + i - 8) & EveryByte(CommentRecordBit)) != EveryByte(CommentRecordBit))
        break;
    for (; i > stop; --i)
      if ((entries[i - 1] & CommentRecordBit) == 0)
        return i;
    j = stop;
  }
  return floor;
}
