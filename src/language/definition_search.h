#pragma once
// Where the isolated label is defined: the recorded structure first, then each language's rules
// over the records, following include statements while the Include option is on.

#include <cstdint>

class DocumentHost;

// Results of findDefinition.
enum DefinitionResult : int {
  DefinitionFound = 0,        // `recordIndex` holds the defining record's index (from 0)
  DefinitionNotFound = 1,     // not defined in the slot's records, or no usable label
  DefinitionInInclude = 2,    // an include window showing the definition has been opened
};

int findDefinition(int slotIndex, int32_t& recordIndex, DocumentHost& host);

// The rules of `language` for one record whose code part is its first `codeLength` characters:
// whether the `labelLength` characters of `label` are defined there. Only the first occurrence
// of the label in the code part is examined.
bool definesLabel(const char* text, int codeLength, int language, const char* label, int labelLength);
