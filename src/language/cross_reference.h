#pragma once
// The cross-reference of a label: the records of a view in which it occurs as a whole word,
// judged on its first occurrence in each record, comments included.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/view_slot.h"

// An item shows this many characters of its record after the number.
constexpr int XrefRecordCharacters = 80;

struct XrefItem {
  int32_t recordNumber;  // from 1, whole however large
  std::string text;      // the record number, zero-padded to five digits, a blank, the record
};

// "%5.5hd " of the record number, the width a minimum so that larger numbers show whole, then
// the record's first 80 characters.
std::string xrefItemText(int32_t recordNumber, const char* text, int length);

// The record number an item starts with (its digits before the blank), or nothing.
std::optional<int32_t> xrefItemRecordNumber(std::string_view item);

// The first occurrence of the label in the record (case-sensitive) is a reference when neither
// the character before it nor the one after it is a letter, a digit or '_'. A later occurrence
// never counts.
bool referencesLabel(const char* label, int labelLength, const char* text, int length);

// Called every so many records with the records done and the total; returning false stops.
using XrefProgress = std::function<bool(int64_t done, int64_t total)>;

// The items of every record that references the label, in record order. A label whose length is
// not between 1 and 32 references nothing.
std::vector<XrefItem> crossReferences(const ViewSlot& slot, const char* label, int labelLength,
                                      const XrefProgress& progress = {});

// Records whose bytes lie one after the other in memory are searched as one run of bytes, which
// lists what a look at each record alone lists; false looks at each record alone, for tests that
// compare the two.
void setXrefByRuns(bool byRuns);

// GoTo: the record becomes the view's top record when it is one of the view's records.
bool xrefGoTo(ViewSlot& slot, int32_t recordNumber);
