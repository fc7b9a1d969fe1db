#include "language/structure_item.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "language/isolated_label.h"
#include "language/structure_walk.h"
#include "settings/pipe_signal_held.h"
#include "settings/printer_port.h"
#include "settings/write_fully.h"

namespace {

constexpr uint8_t ShownOccurrence =
    OccurrenceFlag::AsDefinition | OccurrenceFlag::AsCall | OccurrenceFlag::AsLabel;

} // namespace

StructureItem structureItem(int32_t recordNumber, bool call, const char* name, int length)
{
  // Formatted by hand: a large file makes hundreds of thousands of items.
  char number[16];
  int start = sizeof number;
  uint32_t value = recordNumber > 0 ? static_cast<uint32_t>(recordNumber) : 0;
  do {
    number[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (sizeof number - static_cast<size_t>(start) < 5)
    number[--start] = '0';
  StructureItem item{recordNumber, call, {}, 0};
  item.text.reserve(sizeof number - static_cast<size_t>(start) + 5 + static_cast<size_t>(length));
  item.text.append(number + start, sizeof number - static_cast<size_t>(start));
  item.text += ' ';
  if (call) {
    item.text += "  ";
    item.text += CallMark;
    item.text += ' ';
  }
  item.nameStart = static_cast<int>(item.text.size());
  item.text.append(name, static_cast<size_t>(std::max(length, 0)));
  return item;
}

std::vector<StructureItem> structureItems(const ViewSlot& slot)
{
  std::vector<StructureItem> items;
  if (!slot.inUse() || slot.recordCount <= 0)
    return items;
  forEachPrimaryEntry(slot.structureList, [&](const StructureEntry& entry) {
    if (entry.inStructure())
      forEachOccurrence(entry, [&](const Occurrence& occurrence) {
        if ((occurrence.flags & ShownOccurrence) != 0)
          items.push_back(structureItem(occurrence.recordNumber, (occurrence.flags & OccurrenceFlag::AsCall) != 0,
                                        entry.primary.name, entry.nameLength));
        return true;
      });
    return true;
  });
  // As a sorted list box orders its texts, but by the whole record number: "100000" after "99999".
  std::stable_sort(items.begin(), items.end(), [](const StructureItem& a, const StructureItem& b) {
    if (a.recordNumber != b.recordNumber)
      return a.recordNumber < b.recordNumber;
    return a.text < b.text;
  });
  return items;
}

bool chooseStructureItem(ViewSlot& slot, const StructureItem& item)
{
  const size_t start = static_cast<size_t>(std::clamp(item.nameStart, 0, static_cast<int>(item.text.size())));
  const size_t length = std::min<size_t>(item.text.size() - start, IsolatedLabelSize);
  std::memcpy(IsolatedLabel.text, item.text.data() + start, length);
  IsolatedLabel.length = static_cast<int32_t>(length);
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
  return ::close(fd) == 0 && written;
}
