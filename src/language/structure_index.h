#pragma once
// The recorded names of a structure list, indexed so that recording a file costs the same for
// each record however many names it has met: a hash from each name to its first primary entry
// and the last entry of its chain, and a hash from the head of each name (its leading run of
// letters, digits and '_', after an '@' when it starts with one) to the names with that head in
// list order. A name that counts in a record starts where such a run starts, so the record's own
// runs lead to every name that can count there.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "language/structure_names.h"

class StructureIndex : public StructureNames {
public:
  StructureIndex();

  void clear() override;
  void added(StructureEntry* primary) override;
  void chained(StructureEntry* primary, StructureEntry* continuation) override;

  StructureEntry* primaryEntry(const char* name, int length) override;
  StructureEntry* lastInChain(StructureEntry* primary) override;
  StructureEntry* firstCountingName(const char* text, int length, int& column) override;

  // Forgets the names and reads them again from the list that starts at `first`.
  void rebuild(StructureBlock* first);

private:
  static constexpr uint32_t None = UINT32_MAX;

  struct Name {
    StructureEntry* primary;
    StructureEntry* last;
    uint32_t nextWithHead;  // the next name with the same head, later in the list; None at the end
    uint8_t headLength;
  };
  struct Slot {
    uint32_t hash;
    uint32_t name;  // index into m_names, None when the slot is free
  };
  struct HeadSlot {
    uint32_t hash;
    uint32_t first;  // first and last name with this head
    uint32_t last;
  };

  uint32_t findName(const char* name, int length, uint32_t hash) const;
  uint32_t findHead(const char* head, int length, uint32_t hash) const;
  void insertName(uint32_t name, uint32_t hash);
  void insertHead(uint32_t name, uint32_t hash);
  void growNames();
  void growHeads();

  std::vector<Name> m_names;
  std::vector<Slot> m_byName;
  std::vector<HeadSlot> m_byHead;
  size_t m_heads = 0;
  // Bit n of entry c: some head begins with character c and is n characters long. Most words of
  // a record are no known name's head, and this turns them away without hashing.
  uint32_t m_headLengths[256];
  uint32_t m_lastFound = None;
};
