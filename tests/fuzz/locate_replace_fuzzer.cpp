// Locate and Replace on a random file in each mode, against a plain search over the records:
// each find must be the very next place, from the last find on, where the search text stands
// (in an upper-case copy of the record's first 255 characters in Normal mode, as it is in Case
// sensitive mode, at column 1 in Column One mode), passing over hidden records. Replace must
// then give the found record its characters before the find, the replacement and the rest, all
// of them, 256 to a record, leave every other record as it was, and the next search go on after
// the replacement.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz_document.h"
#include "language/character_tables.h"
#include "language/language_tables.h"
#include "language/locate_replace.h"
#include "language/locate_search.h"
#include "language/locate_string.h"
#include "settings/user_settings.h"

namespace {

std::string upper(std::string_view text)
{
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
  return out;
}

// The next find by the plain reading, from the view's top record and the column after
// `searchedUpTo` in it (0 in a view just opened).
std::optional<LocateMatch> expectedFind(const FuzzDocument& document, LocateMode mode, int searchedUpTo)
{
  const ViewSlot& slot = document.slot();
  const std::string pattern(LocateString.text, static_cast<size_t>(LocateString.length));
  if (pattern.empty())
    return std::nullopt;
  for (int32_t index = slot.topRecord - 1; index < slot.recordCount; ++index) {
    if (hiddenFromLocate(slot, index))
      continue;
    const std::string_view record = document.record(index);
    if (record.size() < pattern.size())
      continue;
    const size_t start = index == slot.topRecord - 1
                             ? static_cast<size_t>(std::clamp<int>(searchedUpTo + 1, 1, static_cast<int>(record.size()) + 1)) - 1
                             : 0;
    size_t at = std::string::npos;
    switch (mode) {
    case LocateMode::CaseSensitive:
      at = record.find(pattern, start);
      break;
    case LocateMode::ColumnOne:
      at = start == 0 && record.substr(0, pattern.size()) == pattern ? 0 : std::string::npos;
      break;
    case LocateMode::Normal:
      at = upper(record.substr(0, 255)).find(pattern, start);
      break;
    }
    if (at != std::string::npos)
      return LocateMatch{index + 1, static_cast<int32_t>(at) + 1};
  }
  return std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (resetLanguageTables(), resetUserSettings(), true);
  (void)ready;
  FuzzedDataProvider input(data, size);
  const LocateMode mode = input.PickValueInArray({LocateMode::Normal, LocateMode::CaseSensitive, LocateMode::ColumnOne});
  const bool hide = input.ConsumeBool();
  const int32_t hiddenFrom = input.ConsumeIntegralInRange<int32_t>(0, 40);
  const int32_t hiddenTo = input.ConsumeIntegralInRange<int32_t>(0, 40);
  const std::string typed = input.ConsumeRandomLengthString(40);
  // The replacement comes from a one-line field: it holds no line end.
  std::string replacement = input.ConsumeRandomLengthString(300);
  std::replace(replacement.begin(), replacement.end(), '\r', ' ');
  std::replace(replacement.begin(), replacement.end(), '\n', ' ');
  const std::string file = input.ConsumeRemainingBytesAsString();
  FuzzDocument document(reinterpret_cast<const uint8_t*>(file.data()), file.size(), 5);
  FUZZ_CHECK(document.ok());
  ViewSlot& slot = document.slot();
  slot.set(RecordsHidden, hide);
  slot.hiddenFrom = hiddenFrom;
  slot.hiddenTo = hiddenTo;
  resetLocateString();
  setLocateMode(mode);
  setLocateText(typed);
  FUZZ_CHECK(LocateString.length == static_cast<int32_t>(std::min<size_t>(typed.size(), LocateStringSize)));

  std::optional<LocateMatch> last;
  for (int step = 0; step < 64; ++step) {
    const std::optional<LocateMatch> expected = expectedFind(document, mode, last ? last->column : 0);
    const std::optional<LocateMatch> found = findLocateString(slot);
    FUZZ_CHECK(expected.has_value() == found.has_value());
    if (!found)
      break;
    FUZZ_CHECK(found->recordNumber == expected->recordNumber && found->column == expected->column);
    if (last)
      FUZZ_CHECK(found->recordNumber > last->recordNumber ||
            (found->recordNumber == last->recordNumber && found->column > last->column));
    FUZZ_CHECK(locateInSlot(slot));
    FUZZ_CHECK(slot.topRecord == found->recordNumber && slot.markRecord == found->recordNumber &&
          slot.markColumn == found->column);
    last = found;
  }
  if (!last) {
    FUZZ_CHECK(replaceLocated(slot, replacement) == ReplaceResult::NoRecord);
    return 0;
  }

  std::vector<std::string> before;
  for (int32_t index = 0; index < slot.recordCount; ++index)
    before.emplace_back(document.record(index));
  const int32_t count = slot.recordCount;
  const std::string& record = before[static_cast<size_t>(last->recordNumber - 1)];
  const size_t n = static_cast<size_t>(LocateString.length);
  const size_t at = static_cast<size_t>(last->column - 1);
  const ReplaceResult result = replaceLocated(slot, replacement);
  size_t pieces = 1;
  if (record.size() >= 256) {
    FUZZ_CHECK(result == ReplaceResult::TooLong);
    FUZZ_CHECK(slot.markColumn == last->column && !slot.has(Modified));
  } else {
    FUZZ_CHECK(result == ReplaceResult::Replaced);
    const std::string line = record.substr(0, at) + replacement + record.substr(std::min(record.size(), at + n));
    // The line goes on in continuation records, 256 bytes to a record.
    pieces = std::max<size_t>(1, (line.size() + 255) / 256);
    auto place = before.erase(before.begin() + (last->recordNumber - 1));
    for (size_t p = 0; p < pieces; ++p)
      place = before.insert(place, line.substr(p * 256, 256)) + 1;
    const int kept = static_cast<int>(std::min(replacement.size(), 256 - at));
    FUZZ_CHECK(slot.markColumn == last->column + std::max(kept, 1) - 1 && slot.has(Modified));
    FUZZ_CHECK(slot.topRecord == last->recordNumber && slot.markRecord == last->recordNumber);
    for (size_t p = 0; p < pieces; ++p)
      FUZZ_CHECK((LocateRecord(slot, last->recordNumber - 1 + static_cast<int64_t>(p))->record().lineEnd() == EndCut) ==
                 (p + 1 < pieces));
    // Nothing more to replace there; the next search goes on after the replacement.
    const std::optional<LocateMatch> next = expectedFind(document, mode, last->column + kept - 1);
    const std::optional<LocateMatch> found = findLocateString(slot);
    FUZZ_CHECK(next.has_value() == found.has_value());
    if (found)
      FUZZ_CHECK(found->recordNumber == next->recordNumber && found->column == next->column);
    FUZZ_CHECK(replaceLocated(slot, replacement) == ReplaceResult::NoRecord);
  }
  FUZZ_CHECK(slot.recordCount == count + static_cast<int32_t>(pieces) - 1);
  for (int32_t index = 0; index < slot.recordCount; ++index)
    FUZZ_CHECK(document.record(index) == before[static_cast<size_t>(index)]);
  return 0;
}
