#pragma once
// The changes of records that the editing keys and the tool bar share: deleting an area (kept
// for backout), pasting text at a column, copying an area to the clipboard, and the record text
// they all work on.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/view_slot.h"

class ViewHost;

// A record holds at most this many characters; longer text goes on in the records after it.
constexpr int EditRecordLimit = 256;

// After any change of a view's records: its structure list is stale and the document modified.
void recordsEdited(ViewSlot& slot);

// The text of record index `recordIndex` as the editing keys see it: with the Tab option on its
// tabs expanded to blanks in full (never cut, so that nothing past column 256 is lost), else
// its own bytes. Nothing when there is no such record.
std::optional<std::string> editedText(const ViewSlot& slot, int64_t recordIndex, bool expandTabs);

// Replaces record index `recordIndex` by `lines`; a line longer than a record can hold goes on
// in the records after it, 256 characters to a record. Returns the number of records that now
// stand in its place, or 0 when the replacement failed (the index is then as it was).
int replaceWithLines(ViewSlot& slot, int64_t recordIndex, const std::vector<std::string_view>& lines);

// Deletes the area from column `d` of record `b` to column `e` of record `c` (numbers from 1,
// b <= c, both ends included, columns never negative), after keeping the texts of the records
// it touches in the BackoutStore. Returns the number of records taken out of the index;
// `added`, when given, receives the number of records that text too long for one record pushed
// into the index (a join of two long records).
int deleteArea(ViewSlot& slot, int32_t b, int32_t c, int d, int e, int* added = nullptr);

// Inserts `text` (`length` bytes, lines ended by CR, the byte after each CR taken as its LF) at
// column `column` of record number `recordNumber`, counted in stored characters. Null text does
// nothing. False when nothing was inserted; when the records would be more than a document may
// hold or the memory left cannot take them, "Too many records." is shown and nothing changes.
bool pasteText(ViewSlot& slot, const char* text, int64_t length, int32_t recordNumber, int column, ViewHost& host);

// Backout: pasteText of the BackoutStore's text at column 0 of the record that now bears the
// number of the first record it holds. False when the store holds nothing or nothing was pasted.
bool pasteBackoutStore(ViewSlot& slot, ViewHost& host);

// The clipboard text of record indexes `s` to `e`, from character index `sc` of the first to
// index `ec` of the last (both included): CR LF after every record the copy goes to the end of.
// Nothing when the range is empty or a record cannot be found.
std::optional<std::string> areaText(const ViewSlot& slot, int32_t s, int32_t e, int sc, int ec, bool expandTabs);

// Puts areaText of the range on the clipboard.
void copyArea(const ViewSlot& slot, int32_t s, int32_t e, int sc, int ec, ViewHost& host);
