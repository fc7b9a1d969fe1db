/*
 * Turns the occurrences kept in a view's structure list into the sorted items of a list, and acts
 * on an item that is chosen or printed. The items are built in three passes: the shown occurrences
 * are gathered as small rows, a counting sort puts them in record order, and only then is each
 * text made. Items that share a record are then sorted by text. Choosing an item relies on the
 * name offset stored when its text was made, and printing turns each text into a line before one
 * write of them all.
 */
#include "language/structure_item.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "language/isolated_label.h"
#include "language/padded_number.h"
#include "language/structure_walk.h"
#include "settings/pipe_signal_held.h"
#include "settings/printer_port.h"
#include "settings/write_fully.h"

namespace {

// An occurrence with none of these flags makes no item, even when its name is marked as part of
// the structure.
constexpr uint8_t ShownOccurrence =
    OccurrenceFlag::AsDefinition | OccurrenceFlag::AsCall | OccurrenceFlag::AsLabel;

} // namespace

StructureItem structureItem(int32_t recordNumber, bool call, const char* name, int length)
{
  StructureItem item{recordNumber, call, {}, 0};
  item.text.reserve(16 + static_cast<size_t>(std::max(length, 0)));
  appendPaddedNumber(item.text, recordNumber);
  item.text += ' ';
  if (call) {
    item.text += "  ";
    item.text += CallMark;
    item.text += ' ';
  }
  // Record 12 gives "00012 ", so the name starts at 6, or at 10 behind a call's four characters.
  item.nameStart = static_cast<int>(item.text.size());
  item.text.append(name, static_cast<size_t>(std::max(length, 0)));
  return item;
}

std::vector<StructureItem> structureItems(const ViewSlot& slot, const StructureItemsProgress& progress)
{
  std::vector<StructureItem> items;
  if (!slot.inUse() || slot.recordCount <= 0)
    return items;
  // What each item is made from, gathered first: small to move, where the texts are not.
  struct Shown {
    int32_t recordNumber;
    bool call;
    const StructureEntry* entry;
  };
  std::vector<Shown> shown;
  forEachPrimaryEntry(slot.structureList, [&](const StructureEntry& entry) {
    if (entry.inStructure())
      forEachOccurrence(entry, [&](const Occurrence& occurrence) {
        if ((occurrence.flags & ShownOccurrence) != 0)
          shown.push_back({occurrence.recordNumber, (occurrence.flags & OccurrenceFlag::AsCall) != 0, &entry});
        return true;
      });
    return true;
  });
  if (shown.empty())
    return items;
  // In record-number order by counting the items of each record: a file of millions of records
  // gives millions of items, and this costs one pass over them and over the record numbers.
  const int32_t highest = std::max_element(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
                            return a.recordNumber < b.recordNumber;
                          })->recordNumber;
  const size_t buckets = static_cast<size_t>(std::max(highest, 0)) + 2;
  std::vector<uint32_t> start(buckets, 0);
  // Each record's count is kept one place up, so the running sums below turn start[n] into the
  // first position of record n, which then moves on as its items are placed. Record numbers 3, 1,
  // 3 give the sums 0, 0, 1, 1, 3: the items go to positions 1, 0 and 2, and equal numbers keep
  // their order.
  for (const Shown& item : shown)
    ++start[static_cast<size_t>(std::max(item.recordNumber, 0)) + 1];
  for (size_t i = 1; i < buckets; ++i)
    start[i] += start[i - 1];
  std::vector<uint32_t> order(shown.size());
  for (uint32_t i = 0; i < shown.size(); ++i)
    order[start[static_cast<size_t>(std::max(shown[i].recordNumber, 0))]++] = i;

  const int64_t total = static_cast<int64_t>(shown.size());
  items.reserve(shown.size());
  for (size_t i = 0; i < order.size(); ++i) {
    const Shown& item = shown[order[i]];
    items.push_back(structureItem(item.recordNumber, item.call, item.entry->primary.name, item.entry->nameLength));
    if (progress && (i & 0xffff) == 0xffff)
      progress(static_cast<int64_t>(i + 1), total);
  }
  // On one record the items stand as a sorted list box orders their texts: the call items,
  // whose text goes on with a blank, before the others.
  for (size_t from = 0; from < items.size();) {
    size_t to = from + 1;
    while (to < items.size() && items[to].recordNumber == items[from].recordNumber)
      ++to;
    if (to - from > 1)
      std::stable_sort(items.begin() + static_cast<ptrdiff_t>(from), items.begin() + static_cast<ptrdiff_t>(to),
                       [](const StructureItem& a, const StructureItem& b) { return a.text < b.text; });
    from = to;
  }
  if (progress)
    progress(total, total);
  return items;
}

bool chooseStructureItem(ViewSlot& slot, const StructureItem& item)
{
  // Keeps the subtraction below from wrapping round when the offset does not fit the text.
  const size_t start = static_cast<size_t>(std::clamp(item.nameStart, 0, static_cast<int>(item.text.size())));
  const size_t length = std::min<size_t>(item.text.size() - start, IsolatedLabelSize);
  std::memcpy(IsolatedLabel.text, item.text.data() + start, length);
  IsolatedLabel.length = static_cast<int32_t>(length);
  // The label is replaced before this test, so it changes even when the view stays where it is.
  if (item.recordNumber < 1 || item.recordNumber > slot.recordCount)
    return false;
  slot.topRecord = item.recordNumber;
  return true;
}

std::string structurePrintLine(const StructureItem& item)
{
  std::string line = item.text;
  std::replace(line.begin(), line.end(), CallMark, '-');
  line += "\r\n";
  return line;
}

bool printStructureItems(const std::vector<StructureItem>& items, const std::string& path, int* openError)
{
  const int fd = openPrinterPort(path, O_SYNC);
  if (fd < 0) {
    if (openError != nullptr)
      *openError = -fd;
    return false;
  }
  std::string text;
  for (const StructureItem& item : items)
    text += structurePrintLine(item);
  const PipeSignalHeld held;
  const bool written = writeFully(fd, text.data(), text.size()) == 0;
  // close comes first so that the port is closed after a failed write too; a failure to close also
  // counts.
  return ::close(fd) == 0 && written;
}
