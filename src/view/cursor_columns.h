#pragma once
// The cursor's and the select area's columns count bytes of the record's painted text, so that
// every edit and search works on bytes; the screen counts characters. These turn one into the
// other for the record the column belongs to, and step a column by whole characters. In a
// view of one byte a column (code page 437, Latin-1, or plain ASCII records) each is the
// identity or a step of one.

#include <cstdint>

#include "document/view_slot.h"

// The column on the screen (from 1; 0 before the text) of byte column `column` of record
// `recordNumber`.
int screenColumn(const ViewSlot& slot, int32_t recordNumber, int column);

// The byte column of record `recordNumber` that stands on screen column `screen` (the first
// byte of the character there).
int byteColumnAt(const ViewSlot& slot, int32_t recordNumber, int screen);

// Byte column `column` of record `recordNumber` moved `step` characters (+1 or -1).
int stepColumn(const ViewSlot& slot, int32_t recordNumber, int column, int step);

// The last byte column of the character that byte column `column` of the record begins: an
// area that ends on a character takes all of its bytes.
int characterEndColumn(const ViewSlot& slot, int32_t recordNumber, int column);
// The first byte column of the character that byte column `column` of the record falls in: an
// area that starts inside a character (its start kept from another encoding, or from a row above
// or below) takes all of its bytes.
int characterStartColumn(const ViewSlot& slot, int32_t recordNumber, int column);
