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
  // Makes room for about `names` names before they come, so that the tables are not grown and
  // hashed again while a large file is recorded.
  void reserve(size_t names);

private:
  static constexpr uint32_t None = UINT32_MAX;

  struct Name {
    StructureEntry* primary;
    StructureEntry* last;
    uint32_t nextWithHead;  // the next name with the same head, later in the list; None at the end
    uint8_t headLength;
  };
  // One text that is a name, the head of names, or both (a name of letters, digits and '_' is
  // its own head): one look-up serves both questions.
  struct Key {
    uint32_t owner;      // a name whose text begins with the key
    uint32_t name;       // the first name with exactly this text, or None
    uint32_t headFirst;  // the first and last name with this head, or None
    uint32_t headLast;
  };

  // The slot holding the text, or the free slot where it would go.
  size_t probe(const char* text, int length, uint32_t tag) const;
  size_t keyFor(const char* text, int length, uint32_t tag, uint32_t owner);
  void grow(size_t slots);

  std::vector<Name> m_names;
  // The table's slots: a tag of the key's hash and length (0 when the slot is free), apart from
  // the keys themselves, so that looking for a text that is not there reads the small tags only.
  std::vector<uint32_t> m_tags;
  std::vector<Key> m_keys;
  size_t m_used = 0;
  // Bit n of entry c: some head begins with character c and is n characters long. Most words of
  // a record are no known name's head, and this turns them away without hashing.
  uint32_t m_headLengths[256];
  uint32_t m_lastFound = None;
  // Where the last name looked for and not found would go: recording a new name follows at once.
  size_t m_missSlot = 0;
  uint32_t m_missTag = 0;
};
