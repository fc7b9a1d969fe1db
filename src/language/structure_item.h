#pragma once
// The items of the Structure dialog: one for each shown occurrence of a name that takes part in
// the structure, in record-number order; choosing one, and writing them all to a printer port.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "document/view_slot.h"

// The character that marks a call item; it shows as an arrow and prints as '-'.
constexpr char CallMark = 0x1A;

struct StructureItem {
  int32_t recordNumber;  // from 1, whole however large
  bool call;
  std::string text;      // "%5.5hd " of the record number, "  \x1A " for a call, then the name
  int nameStart;         // where the name begins in the text
};

// The item of one occurrence: the record number zero-padded to five digits (larger numbers
// whole), a blank, for a call the four characters blank, blank, CallMark, blank, then the name.
StructureItem structureItem(int32_t recordNumber, bool call, const char* name, int length);

// Called every so many items with the items made and their total.
using StructureItemsProgress = std::function<void(int64_t done, int64_t total)>;

// Every occurrence flagged as a definition, a call or a label, of every primary entry shown in
// the structure, sorted by record number; on one record the call items come first.
std::vector<StructureItem> structureItems(const ViewSlot& slot, const StructureItemsProgress& progress = {});

// Choosing an item: its name becomes the isolated label, and its record the view's top record
// when it is one of the view's records. True when the view moved.
bool chooseStructureItem(ViewSlot& slot, const StructureItem& item);

// The printed line of an item: its text with CallMark as '-', then CR LF.
std::string structurePrintLine(const StructureItem& item);

// Writes the printed lines of the items to the device or file at `path`, created or replaced;
// false when it could not be opened or written.
// `openError`, when given, gets the system's reason when the port cannot be opened.
bool printStructureItems(const std::vector<StructureItem>& items, const std::string& path, int* openError = nullptr);

