/*
 * Walks a view's chain of record blocks once and turns each record that refers to the label into a
 * list item. The number at the front of an item is the way back: xrefItemRecordNumber reads it out
 * again, and xrefGoTo takes it only when it lies within the view. Items hold their own copy of the
 * record's characters, so the list does not point into the document.
 */
#include "language/cross_reference.h"

#include <algorithm>

#include "language/isolated_label.h"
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
  // Filled from the back, since the digits come out lowest first; start is the index of the first
  // character in use.
  int start = sizeof number;
  number[--start] = ' ';
  uint32_t value = recordNumber > 0 ? static_cast<uint32_t>(recordNumber) : 0;
  do {
    number[--start] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  // Six counts the blank as well: 42 becomes "00042 ", while 123456 already has seven characters
  // and gets no zeros.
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
  // The bound is tested before each multiplication, so the 64-bit value cannot overflow:
  // 99999999999 stops after ten digits and is then refused.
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
  // Columns count from 1, so column - 2 indexes the character before the label and end the one
  // after it; a record edge counts as a boundary.
  if (column > 1 && isWordCharacter(text[column - 2]))
    return false;
  return end >= length || !isWordCharacter(text[end]);
}

std::vector<XrefItem> crossReferences(const ViewSlot& slot, const char* label, int labelLength,
                                      const XrefProgress& progress)
{
  std::vector<XrefItem> items;
  if (labelLength < 1 || labelLength > IsolatedLabelSize || slot.recordCount <= 0)
    return items;
  int32_t index = 0;
  for (RecordBlock* block = slot.firstBlock; block != nullptr; block = block->next) {
    const SourceRecord* entries = block->entries();
    for (int32_t entry = 0; entry < block->count && index < slot.recordCount; ++entry, ++index) {
      // The first report comes at index 16384; a false answer returns the items gathered so far,
      // not an empty list.
      if (progress && index % ProgressStep == 0 && index > 0 && !progress(index, slot.recordCount))
        return items;
      const SourceRecord& record = entries[entry];
      if (record.text == nullptr)
        continue;
      if (referencesLabel(label, labelLength, record.text, record.length))
        items.push_back({index + 1, xrefItemText(index + 1, record.text, record.length)});
    }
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
