// The structure of a random file in every built-in language. The indexed names must give the
// very list that reading the list itself for every question gives, an index used before must
// give it too, and the list must hold together: names of 1 to 24 characters found in the
// records they are recorded on, occurrences on the file's records in record order, flagged
// only as a definition, a call or a label (or as none: a name the structure merely passes), and the dialog's items sorted by record number.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "../unit/language/literal_structure_names.h"
#include "fuzz_document.h"
#include "language/character_tables.h"
#include "language/language_tables.h"
#include "language/structure_index.h"
#include "language/structure_item.h"
#include "language/structure_recorder.h"
#include "language/structure_walk.h"
#include "language/text_operations.h"

namespace {

std::string folded(std::string_view text)
{
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(UpperCaseTable[static_cast<unsigned char>(c)]);
  return out;
}

// Every entry in list order, its flags, name and occurrences; checks each on the way.
std::string checkedDump(const FuzzDocument& document)
{
  const ViewSlot& slot = document.slot();
  std::string dump;
  for (const StructureBlock* block = slot.structureList; block != nullptr; block = block->next)
    FUZZ_CHECK(block->count >= 0 && block->count <= StructureBlockEntries);
  forEachPrimaryEntry(slot.structureList, [&](const StructureEntry& entry) {
    FUZZ_CHECK(entry.nameLength >= 1 && entry.nameLength <= StructureNameSize);
    const std::string_view name(entry.primary.name, static_cast<size_t>(entry.nameLength));
    dump += std::to_string(entry.flags) + " " + std::string(name) + ":";
    int32_t previous = 0;
    for (const StructureEntry* part = &entry; part != nullptr; part = part->next) {
      FUZZ_CHECK(part == &entry || part->isContinuation());
      FUZZ_CHECK(part->count >= 0 && part->count <= part->capacity());
    }
    forEachOccurrence(entry, [&](const Occurrence& occurrence) {
      FUZZ_CHECK(occurrence.recordNumber >= 1 && occurrence.recordNumber <= slot.recordCount);
      FUZZ_CHECK(occurrence.recordNumber >= previous);
      FUZZ_CHECK((occurrence.flags & ~(OccurrenceFlag::AsDefinition | OccurrenceFlag::AsCall | OccurrenceFlag::AsLabel)) == 0);
      const std::string_view record = document.record(occurrence.recordNumber - 1);
      FUZZ_CHECK(folded(record).find(folded(name)) != std::string::npos);
      previous = occurrence.recordNumber;
      dump += " " + std::to_string(occurrence.recordNumber) + "/" + std::to_string(occurrence.flags);
      return true;
    });
    dump += "\n";
    return true;
  });
  return dump;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (resetLanguageTables(), true);
  (void)ready;
  // Used for one file after another, as the program's index is.
  static StructureIndex reused;
  if (size > 8192)
    return 0;
  for (int language = 0; language <= 7; ++language) {
    FuzzDocument document(data, size, language);
    FUZZ_CHECK(document.ok());
    ViewSlot& slot = document.slot();

    recordStructure(slot);
    const std::string indexed = checkedDump(document);
    std::vector<StructureItem> items = structureItems(slot);
    for (size_t i = 1; i < items.size(); ++i) {
      FUZZ_CHECK(items[i - 1].recordNumber <= items[i].recordNumber);
      FUZZ_CHECK(items[i - 1].recordNumber < items[i].recordNumber || items[i - 1].call || !items[i].call);
    }
    for (const StructureItem& item : items)
      FUZZ_CHECK(item.recordNumber >= 1 && item.recordNumber <= slot.recordCount && item.nameStart > 0 &&
                 static_cast<size_t>(item.nameStart) < item.text.size());

    LiteralNames literal(slot);
    recordStructure(slot, literal);
    FUZZ_CHECK(checkedDump(document) == indexed);
    recordStructure(slot, reused);
    FUZZ_CHECK(checkedDump(document) == indexed);
  }
  return 0;
}
