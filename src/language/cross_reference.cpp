#include "language/cross_reference.h"

#include <algorithm>

#include "language/isolated_label.h"
#include "language/locate_matcher.h"
#include "language/record_parts.h"
#include "language/text_operations.h"

namespace {

// Records between two reports of progress.
constexpr int32_t ProgressStep = 16384;

bool isWordCharacter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Whether the label's occurrence at `column` (from 1) of the record stands as a whole word.
bool wholeWordAt(const char* text, int length, int column, int labelLength)
{
  const int end = column + labelLength - 1;
  if (column > 1 && isWordCharacter(text[column - 2]))
    return false;
  return end >= length || !isWordCharacter(text[end]);
}

} // namespace

bool referencesLabel(const char* label, int labelLength, const char* text, int length)
{
  const int column = findText(label, labelLength, text, length, 1);
  return column > 0 && wholeWordAt(text, length, column, labelLength);
}

namespace {

// Walking record by record instead, as tests compare.
bool listByRuns = true;

struct XrefLabel {
  const char* text;
  int length;
  LocateMatcher matcher;  // case-sensitive
  TextEncoding encoding;  // the view's: an item shows the record's first characters in it
};

void addItem(XrefItems& out, int32_t index, const SourceRecord& record, const XrefLabel& label)
{
  out.add(index + 1, record.text(), record.length(), label.encoding);
}

// The items of the records [0, count) of one block, the first of them record `first`. Records
// whose bytes lie one after the other, a line end apart, as a loaded file's do, are searched as
// one run of bytes: a record's first find lying wholly within it is the occurrence a search of
// that record alone judges, and the search goes on at the next record.
void referencesInRecords(const SourceRecord* records, int32_t count, int32_t first, const XrefLabel& label,
                         XrefItems& out)
{
  const int labelLength = label.length;
  for (int32_t i = 0; i < count;) {
    if (records[i].text() == nullptr) {
      ++i;
      continue;
    }
    if (!listByRuns) {
      if (referencesLabel(label.text, labelLength, records[i].text(), records[i].length()))
        addItem(out, first + i, records[i], label);
      ++i;
      continue;
    }
    int32_t j = i + 1;
    while (j < count && recordsFollowOn(records[j - 1], records[j]))
      ++j;
    // The record holding the latest find. The test is made once a run, and of one capture, which
    // std::function holds without allocating.
    struct Run {
      const SourceRecord* holder;
      const SourceRecord* end;
      int labelLength;
    } run{records + i, records + j, labelLength};
    const std::function<bool(const char*)> withinOneRecord = [&run](const char* found) {
      run.holder = recordHolding(run.holder, run.end, found);
      return found + run.labelLength <= run.holder->text() + run.holder->length();
    };
    const char* const bytesEnd = run.end[-1].text() + run.end[-1].length();
    for (const char* from = run.holder->text();;) {
      const char* found = label.matcher.findInRun(from, bytesEnd, withinOneRecord);
      if (found == nullptr)
        break;
      const SourceRecord& holder = *run.holder;
      if (wholeWordAt(holder.text(), holder.length(), static_cast<int>(found - holder.text()) + 1, labelLength))
        addItem(out, first + static_cast<int32_t>(run.holder - records), holder, label);
      if (++run.holder == run.end)
        break;
      from = run.holder->text();
    }
    i = j;
  }
}

// The items of the part's records; `goOn(index)` is asked every ProgressStep records, and the
// walk ends when it says false. True when the part was walked whole.
bool referencesInPart(const RecordPart& part, const XrefLabel& label, XrefItems& out,
                      const std::function<bool(int32_t index)>& goOn)
{
  const RecordBlock* block = part.at.block;
  int32_t entry = part.at.entry;
  for (int32_t index = part.begin; block != nullptr && index < part.end;) {
    if (index % ProgressStep == 0 && index > 0 && !goOn(index))
      return false;
    // Up to the next report of progress, within the block.
    const int32_t count = std::min({block->count - entry, part.end - index, ProgressStep - index % ProgressStep});
    referencesInRecords(block->entries() + entry, count, index, label, out);
    index += count;
    entry += count;
    // The walk steps through the blocks rather than looking every record up from the first.
    if (entry >= block->count) {
      block = block->next != nullptr && block->next->count > 0 ? block->next : nullptr;
      entry = 0;
    }
  }
  return true;
}

} // namespace

XrefItems crossReferences(const ViewSlot& slot, const char* label, int labelLength, const XrefProgress& progress)
{
  XrefItems items;
  if (labelLength < 1 || labelLength > IsolatedLabelSize || slot.recordCount <= 0)
    return items;
  const XrefLabel wanted{label, labelLength, LocateMatcher(label, labelLength, false), slot.textEncoding()};
  const std::vector<RecordPart> parts = recordParts(slot, 0, slot.recordCount);
  if (parts.size() <= 1) {
    if (!parts.empty())
      referencesInPart(parts[0], wanted, items,
                       [&](int32_t index) { return !progress || progress(index, slot.recordCount); });
    return items;
  }
  // Each part's items apart, joined in record order: their stores are taken over as they are.
  // The progress is told on this thread.
  std::vector<XrefItems> found(parts.size());
  std::vector<char> whole(parts.size(), 0);
  visitParts(
      parts.size(),
      [&](size_t k, const std::function<bool()>& stopped) {
        // Each part's list is made on its own thread's stack and only then put in its place:
        // lists side by side in one vector share cache lines, which every item added writes.
        XrefItems own;
        const bool walked = referencesInPart(parts[k], wanted, own, [&](int32_t) { return !stopped(); });
        found[k] = std::move(own);
        whole[k] = walked ? 1 : 0;
      },
      [&](size_t partsDone) {
        const int64_t done = static_cast<int64_t>(slot.recordCount) * static_cast<int64_t>(partsDone) /
                             static_cast<int64_t>(parts.size());
        return !progress || progress(done, slot.recordCount);
      });
  // A stopped walk gives the items of the records before the first part it left unfinished.
  for (size_t k = 0; k < parts.size(); ++k) {
    items.append(std::move(found[k]));
    if (whole[k] == 0)
      break;
  }
  return items;
}

void setXrefByRuns(bool byRuns)
{
  listByRuns = byRuns;
}

bool xrefGoTo(ViewSlot& slot, int32_t recordNumber)
{
  if (recordNumber < 1 || recordNumber > slot.recordCount)
    return false;
  slot.topRecord = recordNumber;
  return true;
}
