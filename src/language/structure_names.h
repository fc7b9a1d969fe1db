#pragma once
// How the structure recorder finds the names it has recorded: the primary entry of a name, the
// last entry of its chain, and the first known name that a record uses as a whole word. The
// recorder asks only these questions, so an indexed answer can stand in for walking the list.

#include "document/structure_block.h"

class StructureNames {
public:
  virtual ~StructureNames() = default;

  // Forgets every name: the list is empty or about to be read again with `added`.
  virtual void clear() = 0;
  // A new primary entry was made at the end of the list.
  virtual void added(StructureEntry* primary) = 0;
  // A continuation entry was chained at the end of `primary`'s chain.
  virtual void chained(StructureEntry* primary, StructureEntry* continuation) = 0;

  // The first primary entry in list order whose name has the length and characters of `name`.
  virtual StructureEntry* primaryEntry(const char* name, int length) = 0;
  // The last entry of the primary entry's chain: the primary entry itself when it has none.
  virtual StructureEntry* lastInChain(StructureEntry* primary) = 0;
  // The first primary entry in list order whose name counts in the `length` characters of
  // `text`: its first occurrence there has neither a letter, a digit nor '_' just before or just
  // after it. `column` receives that occurrence's column (from 1). Null when none counts.
  virtual StructureEntry* firstCountingName(const char* text, int length, int& column) = 0;
};

// Whether a name may start with `c`: a letter, '_' or '@'.
inline bool startsName(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '@';
}

// Whether `c` joins a name to what stands next to it: a letter, a digit or '_'.
inline bool joinsName(unsigned char c)
{
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}
