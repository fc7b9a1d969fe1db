#pragma once
// The pairing rule that finds the end of a BEGIN/END-style block: openers and closers counted
// record by record from the opener on, outside comments, by the rules of languages 3, 4 and 5.

#include <cstdint>

#include "document/view_slot.h"

// Counts the openers and closers of one record's text from column `startColumn` (from 1) within
// its first `limit` columns, starting at `depth`, and returns the depth reached: it stops as soon
// as the depth falls to 0 or when no opener or closer is left. Languages other than 3, 4 and 5
// have no pairs and keep the depth.
int pairDepth(const char* text, int length, int limit, int depth, int startColumn, int language);

// Record index of the closer that matches the opener at `openerColumn` (absolute, from 1) of
// record index `openerIndex`, scanning the displayed part of each record (the characters after
// `firstColumn`, tabs as they are); the record count when the file ends first.
int32_t closingRecordOf(const ViewSlot& slot, int32_t openerIndex, int openerColumn);
