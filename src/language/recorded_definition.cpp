/*
 * Searches the recorded structure, in list order, for a place where the isolated label is defined.
 * An unusable label gives 0 at once.
 */
#include "language/recorded_definition.h"

#include <cstring>

#include "language/isolated_label.h"
#include "language/structure_walk.h"

int recordedDefinition(const ViewSlot& slot)
{
  if (!IsolatedLabel.usable())
    return 0;
  const char* label = IsolatedLabel.text;
  const int length = IsolatedLabel.length;
  int found = 0;
  forEachPrimaryEntry(slot.structureList, [&](const StructureEntry& entry) {
    if (!entry.inStructure() || entry.nameLength != length ||
        std::memcmp(entry.primary.name, label, static_cast<size_t>(length)) != 0)
      return true;
    // A name recorded only where it is called is defined elsewhere: the next entry may know.
    forEachOccurrence(entry, [&](const Occurrence& occurrence) {
      // Either flag is enough; occurrences that are only calls are passed over.
      if ((occurrence.flags & (OccurrenceFlag::AsDefinition | OccurrenceFlag::AsLabel)) == 0)
        return true;
      found = occurrence.recordNumber;
      return false;
    });
    // Record numbers start at 1, so 0 still means nothing found and the walk goes on.
    return found == 0;
  });
  return found;
}
