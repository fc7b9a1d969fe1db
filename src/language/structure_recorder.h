#pragma once
// Records the programme structure of a view: for each name that its language's rules take for a
// procedure definition, a label or a call, every record where it stands in that role. The names
// are found through a StructureNames, so that the recording of a file grows with the file.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/view_slot.h"
#include "language/structure_names.h"
#include "language/structure_operator_table.h"

// Called every so many records with the records done and the total; returning false stops.
using StructureProgress = std::function<bool(int64_t done, int64_t total)>;

// Builds the slot's structure list from all its records, in place of any list it had. The
// caller shows the wait pointer. Throws std::bad_alloc when memory runs out, the list then part
// made: the caller discards it.
void recordStructure(ViewSlot& slot, const StructureProgress& progress = {});
// The same with the names found through `names`, which forgets what it knew first.
void recordStructure(ViewSlot& slot, StructureNames& names, const StructureProgress& progress = {});

// The steps of recording, each on the slot's list. Texts are counted; `length` is the length to
// consider, which may take in one separator character after the record's own text.

// What record `recordNumber` contributes; `previous` is what the previous record returned.
// Returns the entry created or marked, or null.
StructureEntry* structureOfRecord(ViewSlot& slot, int32_t recordNumber, const char* text, int length,
                                  StructureEntry* previous);
// One occurrence of the name; returns its primary entry, or null when nothing was recorded.
StructureEntry* recordOccurrence(ViewSlot& slot, int32_t recordNumber, const char* name, int length, uint8_t flags);
// Whether the name that ends before index `position` of the text heads a function body.
bool hasFunctionBody(const ViewSlot& slot, int32_t recordNumber, int length, const char* text, int position);

// The same steps with the names found through `names`, which must know the slot's list.
class StructureRecorder {
public:
  StructureRecorder(ViewSlot& slot, StructureNames& names);

  StructureEntry* structureOfRecord(int32_t recordNumber, const char* text, int length, StructureEntry* previous);
  StructureEntry* recordOccurrence(int32_t recordNumber, const char* name, int length, uint8_t flags);
  StructureEntry* findCalls(int32_t recordNumber, int length, const char* text);
  bool hasFunctionBody(int32_t recordNumber, int length, const char* text, int position) const;

private:
  StructureEntry* assemblerRecord(int32_t recordNumber, const char* text, int length);
  StructureEntry* operatorRecord(int32_t recordNumber, const char* text, int length, StructureEntry* previous);
  StructureEntry* cRecord(int32_t recordNumber, const char* text, int length);
  bool isKeyword(const char* name, int length) const;
  StructureEntry* newEntry();
  static void store(StructureEntry* entry, int32_t recordNumber, uint8_t flags);

  struct KeywordForm {
    const char* text;
    int length;
  };

  bool isTypeWord(const char* word, int length) const;
  // `text` in capitals, in m_upper, when the language's words are the same in any case;
  // `text` itself otherwise.
  const char* searchedText(const char* text, int length);

  ViewSlot& m_slot;
  // Pascal, PL/S and FORTRAN words are the same in any case, as their colouring takes them: the
  // operators and keywords are compared in capitals. x86 assembler's operation codes too.
  bool m_anyCase = false;
  bool m_anyCaseCodes = false;
  std::string m_upperTexts;  // the capital forms the two tables below point into
  std::vector<const char*> m_operatorTexts;
  char m_upper[MaxRecordLength + 8];
  StructureNames& m_names;
  StructureBlock* m_lastBlock = nullptr;
  // The language's keywords, as they stand and without the blanks that mark their ends.
  KeywordForm m_keywords[256];
  int m_keywordCount = 0;
  // Bit n of entry c: a keyword form begins with c and is n characters long.
  uint32_t m_keywordLengths[256];
  // The language's structure operators: those an assembler compares, and all of them.
  std::vector<const StructureOperator*> m_assemblerOperators;
  std::vector<const StructureOperator*> m_operators;
  // The elements of TypeWordList, and bit n of entry c: an element begins with c and is n long.
  std::vector<KeywordForm> m_typeWords;
  uint64_t m_typeWordLengths[256];
};
