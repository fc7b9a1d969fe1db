#pragma once
// A reference for the structure index: the structure list read as it stands, entry by entry, for
// every question. Slow, and plainly right; the unit test and the fuzz target compare the index
// with it.

#include <cstring>

#include "document/view_slot.h"
#include "language/character_tables.h"
#include "language/structure_index.h"
#include "language/structure_walk.h"
#include "language/text_operations.h"

// The list read as it stands, entry by entry, for every question: slow, and plainly right.
class LiteralNames : public StructureNames {
public:
  explicit LiteralNames(const ViewSlot& slot) : m_slot(slot) {}

  void clear() override {}
  void added(StructureEntry*) override {}
  void chained(StructureEntry*, StructureEntry*) override {}

  StructureEntry* primaryEntry(const char* name, int length) override
  {
    StructureEntry* found = nullptr;
    forEachPrimaryEntry(m_slot.structureList, [&](const StructureEntry& entry) {
      if (entry.nameLength != length || std::memcmp(entry.primary.name, name, static_cast<size_t>(length)) != 0)
        return true;
      found = const_cast<StructureEntry*>(&entry);
      return false;
    });
    return found;
  }
  StructureEntry* lastInChain(StructureEntry* primary) override
  {
    while (primary->next != nullptr)
      primary = primary->next;
    return primary;
  }
  StructureEntry* firstCountingName(const char* text, int length, int& column) override
  {
    StructureEntry* found = nullptr;
    forEachPrimaryEntry(m_slot.structureList, [&](const StructureEntry& entry) {
      const int n = entry.nameLength;
      const int k = findText(entry.primary.name, n, text, length, 1);
      if (k == 0 || (k > 1 && joinsName(static_cast<unsigned char>(text[k - 2]))) ||
          (k - 1 + n < length && joinsName(static_cast<unsigned char>(text[k - 1 + n]))))
        return true;
      found = const_cast<StructureEntry*>(&entry);
      column = k;
      return false;
    });
    return found;
  }

private:
  const ViewSlot& m_slot;
};
