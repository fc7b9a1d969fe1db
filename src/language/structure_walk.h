#pragma once
// Reading a structure list in its order: the primary entries, and each one's occurrences as
// stored, those in the entry itself first and then those of its continuation entries.

#include "document/structure_block.h"

// Calls `visit(entry)` for every primary entry of the list from `first`, in list order; stops
// when it returns false.
template <typename Visit> void forEachPrimaryEntry(const StructureBlock* first, Visit visit)
{
  for (const StructureBlock* block = first; block != nullptr; block = block->next)
    for (int32_t i = 0; i < block->count && i < StructureBlockEntries; ++i)
      if (!block->entries[i].isContinuation() && !visit(block->entries[i]))
        return;
}

// Calls `visit(occurrence)` for each occurrence of a primary entry in stored order; stops when
// it returns false.
template <typename Visit> void forEachOccurrence(const StructureEntry& primary, Visit visit)
{
  for (const StructureEntry* entry = &primary; entry != nullptr; entry = entry->next) {
    const Occurrence* occurrences = entry->occurrences();
    for (int32_t i = 0; i < entry->count && i < entry->capacity(); ++i)
      if (!visit(occurrences[i]))
        return;
  }
}
