// The cross-reference of a label over a random file, against a plain reading of the rule: a
// record is listed when the first occurrence of the label in it stands as a whole word (no
// letter, digit or '_' touching it). Every item must name such a record, in record order, show
// its number and its first 80 characters, and no such record may be left out, however the
// records are cut into parts and the items into segments.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_document.h"
#include "language/cross_reference.h"
#include "language/isolated_label.h"
#include "language/language_tables.h"
#include "language/record_parts.h"

namespace {

bool wordCharacter(char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool wholeWordFirst(std::string_view label, std::string_view record)
{
  const size_t at = record.find(label);
  if (at == std::string_view::npos)
    return false;
  const size_t end = at + label.size();
  return (at == 0 || !wordCharacter(record[at - 1])) && (end == record.size() || !wordCharacter(record[end]));
}

std::string numberText(int32_t number)
{
  std::string digits = std::to_string(number);
  if (digits.size() < 5)
    digits.insert(0, 5 - digits.size(), '0');
  return digits + " ";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (resetLanguageTables(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  // Either a label as a click isolates it from the file, or any bytes at all.
  const bool isolated = input.ConsumeBool();
  const uint16_t recordChoice = input.ConsumeIntegral<uint16_t>();
  const int column = input.ConsumeIntegralInRange<int>(0, 260);
  // How the list is made: the records cut into parts of a few records on three threads, the
  // items kept in segments of a few bytes, or either as the program has them (0).
  const uint8_t cut = input.ConsumeIntegral<uint8_t>();
  std::string typed = input.ConsumeRandomLengthString(40);
  const std::string file = input.ConsumeRemainingBytesAsString();
  FuzzDocument document(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 5);
  FUZZ_CHECK(document.ok());
  ViewSlot& slot = document.slot();

  std::string label = typed;
  if (isolated && slot.recordCount > 0) {
    const std::string_view record = document.record(recordChoice % slot.recordCount);
    resetIsolatedLabel();
    if (!isolateLabel(record.data(), static_cast<int>(record.size()), column))
      return 0;
    if (!IsolatedLabel.usable())
      return 0;
    label.assign(IsolatedLabel.text, static_cast<size_t>(IsolatedLabel.length));
    FUZZ_CHECK(record.find(label) != std::string_view::npos);
  }
  const int labelLength = static_cast<int>(label.size());
  setRecordPartSizing(cut & 0x0F, (cut & 0x0F) != 0 ? 3 : 0);
  XrefItems::setSegmentBytes(static_cast<size_t>(cut >> 4) * 8);
  const XrefItems items = crossReferences(slot, label.data(), labelLength);

  if (labelLength < 1 || labelLength > IsolatedLabelSize) {
    FUZZ_CHECK(items.empty());
    return 0;
  }
  size_t next = 0;
  for (int32_t index = 0; index < slot.recordCount; ++index) {
    const std::string_view record = document.record(index);
    if (!wholeWordFirst(label, record))
      continue;
    FUZZ_CHECK(next < items.size());
    const XrefItem item = items[next++];
    FUZZ_CHECK(item.recordNumber == index + 1);
    FUZZ_CHECK(item.bytes == record.substr(0, XrefRecordCharacters));
    FUZZ_CHECK(item.text() == numberText(index + 1) + std::string(record.substr(0, XrefRecordCharacters)));
    FUZZ_CHECK(xrefItemRecordNumber(item.text()) == item.recordNumber);
    FUZZ_CHECK(referencesLabel(label.data(), labelLength, record.data(), static_cast<int>(record.size())));
  }
  FUZZ_CHECK(next == items.size());
  if (!items.empty()) {
    const int32_t last = items.recordNumber(items.size() - 1);
    FUZZ_CHECK(xrefGoTo(slot, last) && slot.topRecord == last);
  }
  FUZZ_CHECK(!xrefGoTo(slot, 0) && !xrefGoTo(slot, slot.recordCount + 1));
  return 0;
}
