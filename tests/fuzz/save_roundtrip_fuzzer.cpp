// Random bytes opened, given edits that change nothing and saved must come back identical,
// whatever line ends, lengths and bytes they hold; saved with tabs expanded they must come back
// with each tab turned into blanks up to the line's next multiple of 8. The edits are those a
// user makes and takes back: a record replaced by its own text, a character typed and deleted,
// a line split with Enter and joined again with Delete. The file is the input repeated, so that
// the output outgrows the save's buffer and is written in several pieces.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "../unit/view/fake_view_host.h"
#include "document/record_classes.h"
#include "document/record_index.h"
#include "document/replace_record.h"
#include "document/save_file.h"
#include "document/view_slot.h"
#include "settings/user_settings.h"
#include "view/backout_store.h"
#include "view/editing.h"
#include "view/view_keys.h"

namespace {

// Memory-backed where the machine has it, so that the flush to the disk costs nothing.
std::string outputPath()
{
  const char* dir = ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  return std::string(dir) + "/tavix-save-fuzz-" + std::to_string(::getpid());
}

// The file with every tab expanded, columns counted from each line's start.
std::string tabsExpanded(const char* bytes, size_t size)
{
  std::string out;
  size_t column = 0;
  for (size_t i = 0; i < size; ++i) {
    const char c = bytes[i];
    if (c == '\t') {
      do {
        out += ' ';
      } while (++column % 8 != 0);
      continue;
    }
    out += c;
    column = c == '\r' || c == '\n' ? 0 : column + 1;
  }
  return out;
}

std::string_view recordText(const ViewSlot& slot, int32_t index)
{
  const SourceRecord& r = LocateRecord(slot, index)->record();
  return {r.text(), static_cast<size_t>(r.length())};
}

// One edit that leaves the text as it was, at record index `index`, the cursor at `column`.
void editAndTakeBack(ViewSlot& slot, int kind, int32_t index, int column, FakeViewHost& host)
{
  const std::string before(recordText(slot, index));
  slot.markRecord = slot.markEndRecord = index + 1;
  slot.markColumn = slot.markEndColumn = column;
  slot.set(AreaMarked, false);
  slot.bottomRecord = slot.recordCount;
  switch (kind) {
  case 0:  // the record replaced by its own bytes, as Edit Line's Modify of an unchanged field
    if (!ReplaceRecord(1, *LocateRecord(slot, index), before.data(), static_cast<int64_t>(before.size()), slot))
      std::abort();
    break;
  case 1:  // a character typed at the cursor and deleted there; a full record takes none
    if (column > static_cast<int>(before.size()) + 1 || before.size() >= 256)
      return;
    characterKey(slot, 'q', {}, host);
    slot.markColumn = slot.markEndColumn = column;
    virtualKey(slot, ViewKey::Delete, {}, host);
    break;
  default:  // the line split at the cursor, then joined again by a Delete past the first half's end;
            // a record of 254 bytes or more is not split
    if (column > static_cast<int>(before.size()) + 1 || before.size() >= 254)
      return;
    virtualKey(slot, ViewKey::Enter, {}, host);
    slot.markRecord = slot.markEndRecord = index + 1;
    slot.markColumn = slot.markEndColumn = column;
    slot.bottomRecord = slot.recordCount;
    virtualKey(slot, ViewKey::Delete, {}, host);
    break;
  }
  if (recordText(slot, index) != before)
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const std::string path = outputPath();
  // A head of control bytes: the Tab option and the repeat count, then three edits.
  constexpr size_t Head = 7;
  if (size <= Head)
    return 0;
  const bool tabs = (data[0] & 1) != 0;
  const size_t repeats = size_t{1} << ((data[0] >> 1) & 3);
  const uint8_t* bytes = data + Head;
  const size_t length = size - Head;
  const size_t fileSize = length * repeats;
  // An exact-size copy, so that a read past the file's bytes is caught.
  auto buffer = std::make_unique<char[]>(fileSize);
  for (size_t i = 0; i < repeats; ++i)
    std::memcpy(buffer.get() + i * length, bytes, length);

  resetViewSlots();
  resetUserSettings();
  releaseBackoutStore();
  releaseRecordClasses();
  FakeViewHost host;
  ViewSlot& slot = ViewSlots[0];
  slot.client = &host;
  slot.buffer = buffer.get();
  slot.fileSize = static_cast<int64_t>(fileSize);
  slot.topRecord = 1;
  slot.flags2 = InsertMode;
  if (!buildRecordIndex(slot.buffer, slot.fileSize, &slot.firstBlock, &slot.recordCount))
    return 0;
  slot.loadedLineEnd = mostCommonLineEnd(slot.firstBlock);
  host.height = 14 * (slot.recordCount + 4);
  for (size_t e = 0; e < 3; ++e) {
    const uint8_t what = data[1 + 2 * e];
    const uint8_t where = data[2 + 2 * e];
    if (what % 4 == 3)
      continue;  // no edit
    editAndTakeBack(slot, what % 4, static_cast<int32_t>((where * 131u + what / 4) % slot.recordCount), 1 + what / 4 % 40,
                    host);
  }

  const SaveOutcome outcome = writeRecords(slot, path, tabs);
  RecordBlock::freeChain(slot.firstBlock);
  EditPoolBlock::freeChain(slot.editPool);
  slot = ViewSlot{};
  resetViewSlots();
  releaseBackoutStore();
  if (outcome.result != SaveResult::Saved)
    std::abort();
  const std::string expected = tabs ? tabsExpanded(buffer.get(), fileSize) : std::string(buffer.get(), fileSize);
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr)
    std::abort();
  std::string back(expected.size() + 1, '\0');
  const size_t got = std::fread(back.data(), 1, back.size(), in);
  std::fclose(in);
  ::unlink(path.c_str());
  if (got != expected.size() || std::memcmp(back.data(), expected.data(), expected.size()) != 0) {
    std::fprintf(stderr, "saved %zu bytes, expected %zu\n", got, expected.size());
    std::abort();
  }
  return 0;
}
