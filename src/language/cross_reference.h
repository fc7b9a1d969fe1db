#pragma once
// The cross-reference of a label: the records of a view in which it occurs as a whole word,
// judged on its first occurrence in each record, comments included.

#include <cstdint>
#include <functional>

#include "document/view_slot.h"
#include "language/xref_items.h"

// The first occurrence of the label in the record (case-sensitive) is a reference when neither
// the character before it nor the one after it is a letter, a digit or '_'. A later occurrence
// never counts.
bool referencesLabel(const char* label, int labelLength, const char* text, int length);

// Called every so many records with the records done and the total; returning false stops.
using XrefProgress = std::function<bool(int64_t done, int64_t total)>;

// The items of every record that references the label, in record order, each holding its own
// copy of what it shows. A label whose length is not between 1 and 32 references nothing.
XrefItems crossReferences(const ViewSlot& slot, const char* label, int labelLength,
                          const XrefProgress& progress = {});

// Records whose bytes lie one after the other in memory are searched as one run of bytes, which
// lists what a look at each record alone lists; false looks at each record alone, for tests that
// compare the two.
void setXrefByRuns(bool byRuns);

// GoTo: the record becomes the view's top record when it is one of the view's records.
bool xrefGoTo(ViewSlot& slot, int32_t recordNumber);
