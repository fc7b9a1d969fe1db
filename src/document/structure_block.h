#pragma once
// The structure list of a view: blocks of entries, one primary entry for each recorded name with
// its first occurrences, and continuation entries chained from it for the later ones. The
// language subsystem fills it; the document only frees it, block by block, after every change.

#include <cstdint>

// What a name does on the record of an occurrence.
namespace OccurrenceFlag {
constexpr uint8_t AsDefinition = 0x02;  // defined or declared as a procedure there
constexpr uint8_t AsCall = 0x04;        // called there
constexpr uint8_t AsLabel = 0x08;       // stands as a label there
}  // namespace OccurrenceFlag

namespace EntryFlag {
constexpr uint8_t ContinuationEntry = 0x01;  // only holds further occurrences of a primary entry
constexpr uint8_t InStructure = 0x02;        // the name is shown in the structure list
}  // namespace EntryFlag

// The record number is kept whole: files here have far more than 32767 records.
struct Occurrence {
  int32_t recordNumber;  // from 1
  uint8_t flags;         // OccurrenceFlag
};

constexpr int StructureNameSize = 24;
constexpr int PrimaryOccurrences = 2;
constexpr int ContinuationOccurrences = 8;
constexpr int StructureBlockEntries = 1000;

struct StructureEntry {
  StructureEntry* next;  // a primary entry's first continuation, or a continuation's next one
  int32_t count;         // occurrences stored in this entry
  uint8_t flags;         // EntryFlag
  int16_t nameLength;    // 1 to 24; primary entries only
  union {
    struct {
      char name[StructureNameSize];  // not terminated
      Occurrence occurrences[PrimaryOccurrences];
    } primary;
    Occurrence continuation[ContinuationOccurrences];
  };

  bool isContinuation() const { return (flags & EntryFlag::ContinuationEntry) != 0; }
  bool inStructure() const { return (flags & EntryFlag::InStructure) != 0; }
  int capacity() const { return isContinuation() ? ContinuationOccurrences : PrimaryOccurrences; }
  Occurrence* occurrences() { return isContinuation() ? continuation : primary.occurrences; }
  const Occurrence* occurrences() const { return isContinuation() ? continuation : primary.occurrences; }
};

// One zero-filled allocation, freed with std::free; entries are used in order.
struct StructureBlock {
  StructureBlock* next;  // the chain's link comes first
  int32_t count;         // entries in use, at most 1000
  StructureEntry entries[StructureBlockEntries];
};
