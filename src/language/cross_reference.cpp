#include "language/cross_reference.h"

#include <algorithm>

#include "language/isolated_label.h"
#include "language/record_parts.h"
#include "language/text_operations.h"

namespace {

// Records between two reports of progress.
constexpr int32_t ProgressStep = 16384;

bool isWordCharacter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string xrefItemText(int32_t recordNumber, const char* text, int length)
{
  // Formatted by hand: a cross-reference of a large file makes hundreds of thousands of items.
  char number[16];
  int start = sizeof number;
  number[--start] = ' ';
  uint32_t value = recordNumber > 0 ? static_cast<uint32_t>(recordNumber) : 0;
  do {
    number[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (sizeof number - static_cast<size_t>(start) < 6)
    number[--start] = '0';
  const size_t shown = static_cast<size_t>(std::clamp(length, 0, XrefRecordCharacters));
  std::string item;
  item.reserve(sizeof number - static_cast<size_t>(start) + shown);
  item.append(number + start, sizeof number - static_cast<size_t>(start));
  item.append(text, shown);
  return item;
}

std::optional<int32_t> xrefItemRecordNumber(std::string_view item)
{
  int64_t number = 0;
  size_t i = 0;
  for (; i < item.size() && item[i] >= '0' && item[i] <= '9' && number <= INT32_MAX; ++i)
    number = number * 10 + (item[i] - '0');
  if (i == 0 || number > INT32_MAX)
    return std::nullopt;
  return static_cast<int32_t>(number);
}

bool referencesLabel(const char* label, int labelLength, const char* text, int length)
{
  const int column = findText(label, labelLength, text, length, 1);
  if (column == 0)
    return false;
  const int end = column + labelLength - 1;
  if (column > 1 && isWordCharacter(text[column - 2]))
    return false;
  return end >= length || !isWordCharacter(text[end]);
}

namespace {

// The items of the part's records; `goOn(index)` is asked every ProgressStep records, and the
// walk ends when it says false. True when the part was walked whole.
bool referencesInPart(const RecordPart& part, const char* label, int labelLength, std::vector<XrefItem>& out,
                      const std::function<bool(int32_t index)>& goOn)
{
  std::optional<RecordPosition> position = part.at;
  for (int32_t index = part.begin; position && index < part.end; ++index) {
    if (index % ProgressStep == 0 && index > 0 && !goOn(index))
      return false;
    const SourceRecord& record = position->record();
    // The walk steps through the blocks rather than looking every record up from the first.
    if (position->entry + 1 < position->block->count)
      ++position->entry;
    else if (position->block->next != nullptr && position->block->next->count > 0)
      position = RecordPosition{position->block->next, 0};
    else
      position.reset();
    if (record.text != nullptr && referencesLabel(label, labelLength, record.text, record.length))
      out.push_back({index + 1, xrefItemText(index + 1, record.text, record.length)});
  }
  return true;
}

} // namespace

std::vector<XrefItem> crossReferences(const ViewSlot& slot, const char* label, int labelLength,
                                      const XrefProgress& progress)
{
  std::vector<XrefItem> items;
  if (labelLength < 1 || labelLength > IsolatedLabelSize || slot.recordCount <= 0)
    return items;
  const std::vector<RecordPart> parts = recordParts(slot, 0, slot.recordCount);
  if (parts.size() <= 1) {
    if (!parts.empty())
      referencesInPart(parts[0], label, labelLength, items,
                       [&](int32_t index) { return !progress || progress(index, slot.recordCount); });
    return items;
  }
  // Each part's items apart, joined in record order. The progress is told on this thread.
  std::vector<std::vector<XrefItem>> found(parts.size());
  std::vector<char> whole(parts.size(), 0);
  visitParts(
      parts.size(),
      [&](size_t k, const std::function<bool()>& stopped) {
        whole[k] = referencesInPart(parts[k], label, labelLength, found[k], [&](int32_t) { return !stopped(); }) ? 1 : 0;
      },
      [&](size_t partsDone) {
        const int64_t done = static_cast<int64_t>(slot.recordCount) * static_cast<int64_t>(partsDone) /
                             static_cast<int64_t>(parts.size());
        return !progress || progress(done, slot.recordCount);
      });
  // A stopped walk gives the items of the records before the first part it left unfinished.
  size_t total = 0;
  for (const std::vector<XrefItem>& part : found)
    total += part.size();
  items.reserve(total);
  for (size_t k = 0; k < parts.size(); ++k) {
    for (XrefItem& item : found[k])
      items.push_back(std::move(item));
    if (whole[k] == 0)
      break;
  }
  return items;
}

bool xrefGoTo(ViewSlot& slot, int32_t recordNumber)
{
  if (recordNumber < 1 || recordNumber > slot.recordCount)
    return false;
  slot.topRecord = recordNumber;
  return true;
}
